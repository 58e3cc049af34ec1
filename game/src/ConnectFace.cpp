#include "ConnectFace.hpp"

#include "services/ServiceSettings.hpp"

ConnectFace::ConnectFace(std::shared_ptr<SocialService> service) : service_(std::move(service)) {
    // The game wants nothing back from the social network.
    if (service_) {
        service_->initialise(ServiceSettings::SOCIAL_APPLICATION_ID,
                             [](const std::vector<std::any>&) {});
    }
}

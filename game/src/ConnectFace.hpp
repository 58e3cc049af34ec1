#pragma once
// The social-network adapter. Made without a service it does nothing, which
// is what the game runs with; a connected one initialises the service.
#include <memory>

#include "services/SocialService.hpp"

class ConnectFace {
public:
    explicit ConnectFace(std::shared_ptr<SocialService> service = nullptr);
    bool connected() const { return service_ != nullptr; }

private:
    std::shared_ptr<SocialService> service_;
};

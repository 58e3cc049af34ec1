#pragma once
// A social-network service as a connected adapter would use it. The game
// connects none; this is the seam for one.
#include <any>
#include <functional>
#include <string>
#include <vector>

class SocialService {
public:
    using Callback = std::function<void(const std::vector<std::any>&)>;
    virtual ~SocialService() = default;
    virtual void initialise(const std::string& applicationId, Callback callback) = 0;
};

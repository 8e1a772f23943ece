#pragma once
// SocialLoginLocalService: the social login of the desktop and headless builds. Logging in
// succeeds with the account id of the setting "socialLoginAccount" (config.json or --set), and
// is cancelled when that setting is empty. No network; answers arrive on the main thread in a
// later frame, as the SDK's do. The token lives as long as the process.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/SocialLogin.h"

namespace engine {

class SocialLoginLocalService : public SocialLogin {
public:
    static constexpr const char* ACCOUNT_SETTING = "socialLoginAccount";

    SocialLoginLocalService() = default;

    void Init(InitCallback onInitComplete, VisibilityCallback onVisibility) override;
    bool IsInitialized() const override { return initialized_; }
    std::optional<SocialAccessToken> CurrentAccessToken() const override { return token_; }
    void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                  ResultCallback callback) override;
    void LogOut() override { token_.reset(); }

private:
    bool initialized_ = false;
    std::optional<SocialAccessToken> token_;
    std::shared_ptr<int> lifetime_ =
        std::make_shared<int>(0);  // answers posted after destruction are dropped
};

}  // namespace engine

#pragma once
// An optional log-in with a social network; its account id helps the cloud save
// find the player on another device.
#include <string>

#include "engine/runtime/Promise.h"

class ISocialService {
public:
    virtual ~ISocialService() = default;
    virtual std::string UserId() = 0;
    virtual bool IsLogined() const = 0;
    virtual engine::Promise<> LogIn() = 0;
    virtual void LogOut() = 0;
};

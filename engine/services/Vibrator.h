#pragma once
// Vibrator: the stand-in for the phone's vibration motor. A desktop has none, so it records each
// request (a pattern number the caller chooses, and the real time it came) for tests and tools.
#include <vector>

namespace engine {

class Vibrator {
public:
    struct Request {
        int pattern = 0;
        double realtime = 0.0;  // seconds since start-up
    };

    static Vibrator& Get();

    // Whether the device reports a motor; on by default so that requests are recorded.
    bool hasMotor() const { return hasMotor_; }
    void SetHasMotor(bool value) { hasMotor_ = value; }

    // Asks for a pulse; ignored without a motor.
    void Vibrate(int pattern);
    const std::vector<Request>& requests() const { return requests_; }
    // Forgets the requests; the world reset does it.
    void Clear() { requests_.clear(); }

private:
    Vibrator() = default;
    bool hasMotor_ = true;
    std::vector<Request> requests_;
};

}  // namespace engine

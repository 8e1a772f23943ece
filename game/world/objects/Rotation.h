#pragma once
// The sense of a turn about the world forward axis.
class Rotation {
public:
    enum class Direction : int { NONE = 0, CLOCKWISE = 1, COUNTERCLOCKWISE = 2, ANY = 3 };

    // 0 is no turn; a negative rotation turns clockwise.
    static Direction FloatToDirection(float rotation) {
        if (rotation == 0.0f) return Direction::NONE;
        return rotation < 0.0f ? Direction::CLOCKWISE : Direction::COUNTERCLOCKWISE;
    }
};

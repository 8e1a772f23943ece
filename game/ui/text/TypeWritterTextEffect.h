#pragma once
// TypeWritterTextEffect: a mesh effect of a text that reveals it letter by letter, at
// lettersPerSecond on real time, raising OnType at each step. Letters are the glyphs the text
// draws (tags, spaces and line breaks draw none), so the count never cuts into a letter and a
// wrapped line loses nothing. Only the first drawSymbolIndex letters are drawn, playing or not.
#include <vector>

#include "engine/ui/BaseMeshEffect.h"
#include "engine/ui/UIVertex.h"
#include "game/ui/controls/PersistentEvent.h"

class TypeWritterTextEffect : public engine::BaseMeshEffect {
public:
    static constexpr int VERT_PER_LETTER = 6;  // two triangles a letter in the triangle stream

    PersistentEvent OnType;  // each time the number of letters shown changes
    int lettersPerSecond = 0;

    bool IsPlaying() const { return isPlaying; }
    // The letters drawn now and in the text's current mesh.
    int DrawnLetters() const { return drawSymbolIndex; }
    int LetterCount() const { return maxIndex; }

    // Starts revealing from the first letter.
    void PlayEffect();
    // Shows every letter at once and stops; only while playing.
    void FinishEffect();

    void ModifyMesh(engine::VertexHelper& vh) override;

    void Update() override;
    void OnDisable() override;

    static void Reflect(engine::TypeBuilder<TypeWritterTextEffect>& t);

private:
    // Builds the text's mesh now when something changed it since, so maxIndex counts its letters.
    void RefreshLetterCount();

    float animationProgress = 0.0f;  // letters revealed so far, fractional
    int drawSymbolIndex = 0;
    int maxIndex = 0;
    bool isPlaying = false;
    std::vector<engine::UIVertex> stream_;  // reused by every rebuild
};

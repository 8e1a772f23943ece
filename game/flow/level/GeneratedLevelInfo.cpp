/*
 * Collects the placed chunks as references, in the order they are added, and hands them out as
 * plain pointers with the empty references skipped.
 */
#include "game/flow/level/GeneratedLevelInfo.h"

std::vector<LevelChunk*> GeneratedLevelInfo::Chunks() const {
    std::vector<LevelChunk*> out;
    if (!chunksData) return out;
    for (const auto& chunk : *chunksData)
        if (chunk) out.push_back(chunk.get());
    return out;
}

void GeneratedLevelInfo::AddChunkInfo(LevelChunk* chunk) {
    if (!chunksData) chunksData.emplace();
    chunksData->emplace_back(chunk);
}

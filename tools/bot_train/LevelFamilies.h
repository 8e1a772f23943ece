#pragma once
// The two kinds of level the automatic thrower plays, set up as lab contexts and searched:
// generated levels (a folder of chunks, any chunk after any other, at any difficulty, as the
// last chunk or not) and fixed levels whose targets must be killed.
#include <string>

class BotTrainData;
class ThrowLab;

struct ChunkFolderJob {
    std::string folder;  // asset folder of the chunk templates
    int scanBudget = 0;  // candidates tried everywhere at the chunks' joint (0: all)
};

struct KillLevelJob {
    std::string scene;  // asset path of the level scene (its root's children are the level)
};

// Both add their swipes to `out`; false when the content could not be loaded.
bool TrainChunkFolder(ThrowLab& lab, const ChunkFolderJob& job, BotTrainData& out);
bool TrainKillLevel(ThrowLab& lab, const KillLevelJob& job, BotTrainData& out);

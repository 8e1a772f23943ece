// The local save record as read at start-up: the record, its nested settings text, and the
// cloud's subset of it. A record that reads must write and read back to the same text.
#include <cstdlib>

#include "fuzz/FuzzSupport.h"
#include "game/save/SaveData.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzz::Text(data, size);
    std::string error;
    if (auto save = SaveData::FromJson(text, &error)) {
        const std::string written = save->ToJson();
        auto again = SaveData::FromJson(written, &error);
        if (!again || again->ToJson() != written) std::abort();  // the save would not survive a reload
        (void)SettingsSaveData::FromString(save->settings);
        const CloudSaveData cloud(&*save);
        (void)CloudSaveData::FromString(cloud.ToString(), &error);
    }
    (void)SettingsSaveData::FromString(text);
    (void)CloudSaveData::FromString(text, &error);
    return 0;
}

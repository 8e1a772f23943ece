// A reply of the cloud-save server and the server message inside it, as the client reads them.
#include "fuzz/FuzzSupport.h"
#include "game/save/CloudMessage.h"
#include "game/save/CloudSaveResponseData.h"
#include "game/save/SaveData.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzz::Text(data, size);
    if (auto reply = CloudSaveResponseData::FromJson(text)) {
        std::string error;
        (void)CloudSaveData::FromString(reply->State(), &error);
        (void)CloudMessage::Deserialize(reply->Message()).ToString();
    }
    (void)CloudMessage::Deserialize(text).ToString();
    return 0;
}

// The localization table's comma-separated text.
#include "fuzz/FuzzSupport.h"
#include "game/core/CsvReader.h"

// Runs the CSV parser on arbitrary bytes and drops the result, after quieting the engine once at
// start-up.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    (void)CsvReader::Parse(fuzz::Text(data, size));
    return 0;
}

// One libFuzzer target: QM_FUZZ_ENTRY names the reader of FuzzEntries that
// it drives.

#include "FuzzEntries.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzEntries::ensureEnvironment();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t iSize)
{
    return FuzzEntries::QM_FUZZ_ENTRY(pData, iSize);
}

// The module starts as the bundle's loader starts it (its build step fills
// the adapter's tables), with options read from a folder of the tests' own.
#include "KLVModuleInit.h"
#include "ScopedConfigHome.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    const ScopedConfigHome home;
    moduleInit();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

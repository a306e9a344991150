// The adapter's tables are filled as the bundle's loader fills them.
#include "KLVAAXParameterTables.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    fillAAXParameterTables();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

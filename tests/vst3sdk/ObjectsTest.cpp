/*
 * Checks how SDK objects count references, answer interface queries and compare class names. An
 * object starts with one reference, held by the test; each successful query adds one that must be
 * released again. NotingObject reports its end through a bool of the test, which can still be read
 * when the object is gone.
 */
#include "CPluginView.h"
#include "NotingObject.h"

#include <gtest/gtest.h>

using namespace Steinberg;

namespace {

TEST(Objects, CountStartsAtOneAndTheLastReleaseDeletes)
{
    bool deleted = false;
    auto* object = new NotingObject(deleted);
    EXPECT_EQ(object->getRefCount(), 1);
    EXPECT_EQ(object->addRef(), 2u);
    EXPECT_EQ(object->release(), 1u);
    EXPECT_FALSE(deleted);
    EXPECT_EQ(object->release(), 0u);
    EXPECT_TRUE(deleted);
}

TEST(Objects, AnObjectAnswersForItsOwnInterfacesAndCountsEachAnswer)
{
    bool deleted = false;
    auto* object = new NotingObject(deleted);
    struct Case {
        const char* name;
        const char* iid;
        // A void* carries no type, so the cases cast to the interface first: a base part may lie
        // at another address than the object.
        void* expected;
    };
    const Case cases[] = {
        {"FUnknown", FUnknown::iid, static_cast<FUnknown*>(object)},
        {"IDependent", IDependent::iid, static_cast<IDependent*>(object)},
        {"FObject", FObject::iid, object},
    };
    for (const Case& c : cases) {
        void* answer = nullptr;
        EXPECT_EQ(object->queryInterface(c.iid, &answer), kResultOk) << c.name;
        EXPECT_EQ(answer, c.expected) << c.name;
        EXPECT_EQ(object->getRefCount(), 2) << c.name;
        // Gives back the reference the answer added, so the next case starts from 1 and again
        // finds 2.
        object->release();
    }

    // Starts non-null, so the check below shows that a refused query writes null.
    void* answer = &deleted;
    EXPECT_EQ(object->queryInterface(IPlugView::iid, &answer), kNoInterface);
    EXPECT_EQ(answer, nullptr);
    EXPECT_EQ(object->getRefCount(), 1);
    EXPECT_EQ(object->queryInterface(FObject::iid, nullptr), kInvalidArgument);
    object->release();
}

TEST(Objects, ClassNamesAreComparedByTheirBytes)
{
    FObject object;
    EXPECT_STREQ(object.isA(), "FObject");
    const char name[] = "FObject";  // another copy of the text
    EXPECT_TRUE(object.isA(name));
    EXPECT_TRUE(object.isTypeOf(name));
    // One name longer and one shorter than the real one, so comparing only a common beginning
    // would fail here.
    EXPECT_FALSE(object.isTypeOf("FObjectX"));
    EXPECT_FALSE(object.isTypeOf("FObj"));
    EXPECT_FALSE(object.isTypeOf(nullptr));
}

TEST(Objects, APlugInViewAddsItsViewInterfaceAndRefusesNullSizes)
{
    const ViewRect size(0, 0, 300, 200);
    auto* view = new CPluginView(&size);
    void* answer = nullptr;
    ASSERT_EQ(view->queryInterface(IPlugView::iid, &answer), kResultOk);
    EXPECT_EQ(answer, static_cast<IPlugView*>(view));
    ASSERT_EQ(view->queryInterface(FUnknown::iid, &answer), kResultOk);
    // FUnknown is a base of both FObject and IPlugView, so the cast has to name a side; the query
    // answers with FObject's.
    EXPECT_EQ(answer, static_cast<FUnknown*>(static_cast<FObject*>(view)));
    EXPECT_EQ(view->getRefCount(), 3);
    view->release();
    view->release();

    ViewRect asked;
    EXPECT_EQ(view->getSize(&asked), kResultOk);
    EXPECT_EQ(asked, size);
    EXPECT_EQ(view->getSize(nullptr), kInvalidArgument);
    EXPECT_EQ(view->onSize(nullptr), kInvalidArgument);
    EXPECT_EQ(view->getRect(), size);
    view->release();
}

}  // namespace

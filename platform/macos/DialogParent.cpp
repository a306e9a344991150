#include "DialogParent.h"

namespace {

// Per thread: the parent is named and used on the thread that handles the
// editor's input, and nothing else needs to see it.
thread_local DialogParent* current = nullptr;

}  // namespace

ScopedDialogParent::ScopedDialogParent(DialogParent* parent) : previous(current)
{
    current = parent;
}

ScopedDialogParent::~ScopedDialogParent()
{
    current = previous;
}

DialogParent* currentDialogParent()
{
    return current;
}

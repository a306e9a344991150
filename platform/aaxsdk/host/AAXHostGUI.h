// An instance's GUI object as the host drives it on its main thread, and
// the host's window area it shows the editor in. Choices of this host,
// where hosts are free:
// - the object is made through the effect's GUI procedure when the editor
//   is first opened and kept through any number of closes and opens; it
//   goes when the instance goes (or when told), closed first;
// - an open asks the object for its view size, gives the window area that
//   size and then lends the object a new view container of it; a close
//   takes the container back and then deletes it;
// - every wake tells the object of the parameters the host changed since
//   the last one (ParameterUpdated, each once), then runs its timer
//   (TimerWakeup), whether the editor is shown or not.
#pragma once

#include "AAXHostViewContainer.h"
#include "AAX_IEffectDescriptor.h"

#include <memory>

class AAX_IController;
class AAX_IEffectGUI;

class AAXHostGUI {
public:
    // The initialised object in `made`, or the reason it could not be made.
    static AAX_Result create(AAX_CCreateObjectProc procedure, AAX_IController& controller,
                             AAX_IEffectParameters& parameters, std::unique_ptr<AAXHostGUI>& made);
    // Closes the editor, then releases the object (unless told otherwise).
    ~AAXHostGUI();
    AAXHostGUI(const AAXHostGUI&) = delete;
    AAXHostGUI& operator=(const AAXHostGUI&) = delete;

    AAX_IEffectGUI& object() const { return *gui; }

    // An open editor stays as it is. A size request that fails, or an
    // object that refuses the container, leaves the editor closed.
    AAX_Result open(const AAXEditorParent& parent);
    void close();
    bool isOpen() const { return container != nullptr; }
    AAX_IViewContainer* viewContainer() const { return container.get(); }
    // The editor as a headless window area shows it, while it is lent.
    AAX_IHeadlessView* headlessView() const { return container ? container->headlessView() : nullptr; }

    void wake(const std::vector<std::string>& changedParameters);

    // As some hosts end a plug-in: the object is released while it still
    // holds the container, which the host deletes afterwards.
    void releaseWhileShown() { closeBeforeRelease = false; }

    const AAXEditorWindow& window() const { return shownWindow; }

private:
    AAXHostGUI(AAX_IEffectGUI& gui, AAX_IEffectParameters& parameters) : gui(&gui), parameters(parameters) {}

    AAX_IEffectGUI* gui;  // the host's one reference
    AAX_IEffectParameters& parameters;
    AAXEditorWindow shownWindow;
    std::unique_ptr<AAXHostViewContainer> container;
    bool closeBeforeRelease = true;
};

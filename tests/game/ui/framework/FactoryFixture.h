/*
 * Sets up a UI root, camera, language and input inhibitor, and lets a test show a layout and reach
 * its elements by name. Load comes before Get and Tap because it creates the factory they use.
 */
#pragma once

#include "game/staticdata/text/Lang.h"
#include "game/ui/framework/elements/UXElement.h"
#include "game/ui/framework/elements/UXFactory.h"
#include "game/views/camera/UXCamera.h"
#include "game/views/camera/input/UserInputInhibitor.h"
#include "runtime/widgets/Widgets.h"
#include "runtime/widgets/camera/UiCamera.h"
#include "support/CoreFixture.h"
#include "support/TestLayouts.h"

namespace kelvos {

// A factory over a layout written in the test, with the few services that elements need.
class FactoryFixture : public CoreFixture {
protected:
    FactoryFixture() {
        widgets::CreateUiRoot();
        camera = New<UXCamera>();
        camera->Init(0.0f);
        New<Lang>(Lang::DEFAULT_LOCALE);
        New<UserInputInhibitor>();
    }

    void Load(const std::string& yaml) {
        // A further Load replaces this factory, and Get then searches the new layout.
        factory = New<UXFactory>(camera);
        factory->SetVisible(true);
        factory->FinishSetup(ShowTestLayout(yaml));
        RunFrames(2);
    }

    template <class T = UXElement>
    T* Get(const std::string& name) {
        return factory->GetElement<T>(name);
    }

    void Tap(std::string_view name) {
        // A tap that hits nothing fails the test and prints the name. Two frames then let the
        // click take effect.
        EXPECT_TRUE(widgets::UiCamera::ClickElement(name)) << name;
        RunFrames(2);
    }

    Ref<UXCamera> camera;
    Ref<UXFactory> factory;
};

}  // namespace kelvos

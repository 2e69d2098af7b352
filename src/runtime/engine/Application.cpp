/*
 * Runs one application at a time and steps its scene frame by frame. The constructor installs the
 * backend before the stores that read their folder from it. The destructor takes the scene down
 * while backend, stores and pointer are still in place, and saves only after that. Static calls
 * reach the instance through a file-level pointer; loading a scene, quitting and alerts are merely
 * noted there, so game code can ask for them in the middle of a frame without anything being torn
 * down under it.
 */
#include "runtime/engine/Application.h"

#include "runtime/engine/assets/AssetBundle.h"
#include "runtime/engine/io/Clock.h"
#include "runtime/engine/io/Input.h"
#include "runtime/engine/io/Preferences.h"
#include "runtime/engine/io/WebRequest.h"
#include "runtime/engine/render/Camera.h"
#include "runtime/engine/render/RenderTexture.h"
#include "runtime/engine/render/Shader.h"
#include "runtime/engine/scene/Component.h"
#include "runtime/engine/scene/ComponentSchedule.h"
#include "runtime/engine/scene/EngineObject.h"
#include "runtime/engine/scene/Routine.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos::engine {

namespace {

Application* runningApplication = nullptr;

// Throws when there is none, so a static call before construction or after destruction fails with
// a message instead of going through a null pointer. Functions that need only the backend skip
// this and work without an application.
Application& RunningApplication() {
    if (!runningApplication) {
        throw std::logic_error("No application is running");
    }
    return *runningApplication;
}

// An empty folder gives an empty path, not "/preferences", which would name a file at the root of
// the disk.
std::string DataFile(const char* name) {
    const std::string& folder = CurrentBackend().dataFolder;
    return folder.empty() ? std::string() : folder + "/" + name;
}

// Before the application may be ended, a write that failed lately is tried once more.
void SaveStores(bool retryNow = false) {
    Preferences().Save(retryNow);
    Secrets().Save(retryNow);
}

// Disabled components too, as long as their objects are active.
template <class Call>
void TellAllComponents(const char* where, Call call) {
    // The list is complete before the first call, because a callback may add or destroy objects.
    // That is also why each component is checked again just before its turn.
    std::vector<Component*> components;
    for (SceneObject* root : SceneObject::Roots()) {
        if (root->ActiveSelf()) {
            Append(components, root->GetComponentsInChildren<Component>());
        }
    }
    for (Component* component : components) {
        if (IsAlive(component)) {
            CallGuarded(where, [&] { call(*component); });
        }
    }
}

}  // namespace

// The check comes before any change. A rejected second application leaves the backend, the stores
// and the pointer of the first as they were, and its destructor does not run.
Application::Application(Backend backend) {
    if (runningApplication) {
        throw std::logic_error("Only one application can run at a time");
    }
    runningApplication = this;
    CurrentBackend() = std::move(backend);
    Preferences() = KeyValueStore(DataFile("preferences"));
    Secrets() = KeyValueStore(DataFile("secrets"), Files::Access::OwnerOnly);
    Time::Restart();
    Input::Reset();
}

Application::~Application() {
    // What was sent in the last frame, such as the batch at quitting, still reaches an in-process server.
    CallGuarded("the web transport", WebRequest::PollAll);
    // Before the save, so that what components store while they are destroyed is still written.
    ClearScene();
    SaveStores(true);
    Preferences() = KeyValueStore();
    Secrets() = KeyValueStore();
    CurrentBackend() = {};
    runningApplication = nullptr;
}

void Application::RegisterScene(const std::string& name, SceneFiller fill) {
    scenes[name] = std::move(fill);
}

void Application::Step(bool draw) {
    // No component call of this frame has begun yet, so the old scene is not destroyed from within
    // its own code.
    if (nextScene) {
        ChangeScene();
    }
    Time::BeginFrame();
    Input::BeginFrame();
    CallGuarded("the web transport", WebRequest::PollAll);
    AnswerAlerts();

    // Read once after the clock has moved, so frame calls, clips and late calls all work with the
    // same length. Late calls come after the clips and see the pose these have set.
    const float dt = Time::DeltaTime();
    ComponentSchedule::RunFrames(dt);
    RunningRoutine::ResumeAll(false);
    PlaybackComponent::AdvanceAll(dt);
    ComponentSchedule::RunLateFrames(dt);
    RunningRoutine::ResumeAll(true);
    FlushDestroyed();

    if (draw && CurrentBackend().graphics) {
        CallGuarded("drawing", [this] { Draw(); });
        CurrentBackend().graphics->Present();
    } else {
        GatherPasses(false);
    }
    SaveStores();
    Object::CollectUnheld();
}

Image Application::Screenshot() {
    if (!CurrentBackend().graphics) {
        throw std::logic_error("A screenshot needs a graphics device");
    }
    Draw();
    return CurrentBackend().graphics->ReadScreen();
}

// Both callers check for a graphics device first; this does not.
void Application::Draw() {
    stats = CurrentBackend().graphics->DrawFrame(GatherPasses(true), Screen::Width(), Screen::Height());
}

// Cameras with a target are recorded even in frames that are not drawn: theirs may be a still picture
// that is shown long after they have gone.
std::vector<CameraPass> Application::GatherPasses(bool includeScreen) {
    std::vector<Camera*> cameras = Camera::All();
    // Lower depths come first. Cameras of equal depth keep their order: depths 1, 0, 1 give the 0,
    // then the first 1, then the second.
    std::ranges::stable_sort(cameras, {}, &Camera::Depth);
    // Passes of one gathering share this number, and no earlier gathering had it.
    gatherCount++;

    std::vector<CameraPass> screenPasses;
    for (const Camera* camera : cameras) {
        if (camera->TargetTexture) {
            camera->TargetTexture->DeferPass(camera->BuildPass(), gatherCount);
        } else if (includeScreen) {
            screenPasses.push_back(camera->BuildPass());
        }
    }
    return screenPasses;
}

void Application::ChangeScene() {
    // The request is cleared before the filler runs, so a filler that calls LoadScene itself is
    // heard on the next frame.
    const std::string name = *std::exchange(nextScene, std::nullopt);
    const SceneFiller* fill = Find(scenes, name);
    // An unknown name drops the request and leaves the present scene running, since nothing has
    // been cleared so far.
    if (!fill) {
        RuntimeLog::Error("There is no scene named " + name);
        return;
    }
    ClearScene();
    // Set before the filler is called, which can therefore ask for SceneName() and get the new
    // one.
    sceneName = name;
    CallGuarded("loading the scene " + name, *fill);
}

void Application::ClearScene() {
    for (SceneObject* root : SceneObject::Roots()) {
        DestroyImmediate(root);
    }
    // Destruction that is still pending is done now, not in the first frame of the next scene.
    FlushDestroyed();
    WebRequest::AbortAll();
    // Open alerts are dropped without an answer, as the scene that asked is going.
    alerts.clear();
    Shader::ResetGlobals();
    AssetBundle::ForgetSurvivors();
    Object::DestructAll();

    // These find nothing to do but to drop their handles on what has just gone.
    ComponentSchedule::RunStarts();
    RunningRoutine::ResumeAll(true);
    SceneObject::Roots();
    AssetBundle::FindShared({});
}

void Application::AnswerAlerts() {
    // The list is taken out first. An alert shown from within an answer lands in the new list and
    // is asked on the next frame, without disturbing this loop.
    for (const PendingAlert& pending : std::exchange(alerts, {})) {
        CallGuarded("an alert", [&] { pending.onAnswer(CurrentBackend().host->Ask(pending.alert)); });
    }
}

void Application::SetPaused(bool value) {
    // The new value is in place before the components hear of it, so a repeated call with the same
    // value, even from a callback, does nothing.
    if (std::exchange(paused, value) != value) {
        TellAllComponents("OnApplicationPause", [value](Component& component) { component.OnApplicationPause(value); });
        SaveStores(value);
    }
}

void Application::NotifyQuit() {
    if (!std::exchange(quitNotified, true)) {
        TellAllComponents("OnApplicationQuit", [](Component& component) { component.OnApplicationQuit(); });
        // After the components were told, so that what they store on quitting is included.
        SaveStores(true);
    }
}

void Application::LoadScene(const std::string& name) {
    // A second request before the next frame replaces the first.
    RunningApplication().nextScene = name;
}

std::string Application::SceneName() {
    return RunningApplication().sceneName;
}

void Application::Quit() {
    RunningApplication().quitRequested = true;
}

void Application::SetTargetFrameRate(int32_t framesPerSecond) {
    RunningApplication().targetFrameRate = std::max(framesPerSecond, 1);
}

bool Application::OpenUrl(const std::string& url) {
    if (!IsWebAddress(url)) {
        RuntimeLog::Warn("Refused to open an address that is neither http nor https");
        return false;
    }
    CurrentBackend().host->OpenUrl(url);
    return true;
}

std::string Application::Clipboard() {
    return CurrentBackend().host->Clipboard();
}

void Application::SetClipboard(const std::string& text) {
    CurrentBackend().host->SetClipboard(text);
}

void Application::ShowAlert(HostSystem::Alert alert, Delegate<void(bool)> onAnswer) {
    RunningApplication().alerts.push_back({std::move(alert), std::move(onAnswer)});
}

const std::string& Application::DataFolder() {
    return CurrentBackend().dataFolder;
}

const std::string& Application::ShippedFolder() {
    return CurrentBackend().shippedFolder;
}

int32_t Application::AssetDelayFrames(const std::string& assetName) {
    const auto& delay = CurrentBackend().assetDelayFrames;
    return delay ? std::max(delay(assetName), 0) : 0;
}

}  // namespace kelvos::engine

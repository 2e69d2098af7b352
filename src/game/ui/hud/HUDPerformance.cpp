/*
 * Puts two columns of performance figures on the screen, one for frame rate and one for memory,
 * and keeps their text current. TogglePerformanceDisplay builds a column and registers the HUD
 * with the performance monitor, or undoes both. Reports then arrive through the OnPerformance
 * callbacks, which find their label by name in the column's map. Whether that map is empty is what
 * tells the toggle if a column is showing.
 */
#include "game/ui/hud/HUD.h"

#include "game/core/Service.h"
#include "game/core/diagnostics/PerformanceMonitor.h"
#include "game/ui/framework/elements/UXAnchor.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/overlays/MiscElementsManager.h"
#include "runtime/engine/Backend.h"
#include "runtime/widgets/Pivot.h"

namespace kelvos {
namespace {

using PerformanceLabels = OrderedMap<std::string, Ref<UXLabel>>;

// The monitor's megabytes are divided as whole numbers, even where they are shown with decimals.
constexpr uint32_t BYTES_PER_MEGABYTE = 1'000'000;
constexpr int64_t BYTES_PER_MEBIBYTE = 1'048'576;

// Stacks labels upwards from `y`, along the right edge of the screen.
PerformanceLabels StackPerformanceLabels(std::initializer_list<const char*> names, float y) {
    // The map is filled in the order of the names, so the first name given stands lowest on the
    // screen.
    PerformanceLabels labels;
    for (const char* name : names) {
        UXLabel* label = Service::UXController->MiscElementsManager->CreateGameBoardLabel(
            name, Service::UXController->PerformanceAnchor);
        label->SetPivot(widgets::Pivot::BottomRight);
        label->SetLocalPosition({0, y, 0});
        y += label->LineHeight();
        // The name is also the lookup key, so the callbacks must spell it exactly the same or
        // their figures go nowhere.
        labels[name] = label;
    }
    return labels;
}

void DestroyPerformanceLabels(PerformanceLabels& labels) {
    for (const auto& [name, label] : labels) {
        Service::UXController->MiscElementsManager->DestroyMiscElement(label);
    }
    // An empty map marks the column as off, which makes the next toggle build it again.
    labels.clear();
}

void ShowPerformanceFigure(const PerformanceLabels& labels, const std::string& name, const std::string& text) {
    // A figure that comes in while its column is off finds no label and is dropped.
    if (UXLabel* label = GetOr(labels, name)) {
        label->SetText(text);
    }
}

}  // namespace

void HUD::TogglePerformanceDisplay(bool isFPS) {
    constexpr float MEMORY_STACK_RISE = 56.0f;
    const int screenHeight = engine::Screen::Height();

    if (isFPS && frameRateLabels.empty()) {
        frameRateLabels = StackPerformanceLabels({"FPS", "FrameTime", "FPeak"}, static_cast<float>(screenHeight / 2));
        // Registered after the labels exist and unregistered before they go, so that reports come
        // in only while there is something to write to.
        Service::PerformanceMonitor->RegisterFPSObserver(this);
    } else if (isFPS) {
        Service::PerformanceMonitor->UnregisterFPSObserver(this);
        DestroyPerformanceLabels(frameRateLabels);
    } else if (memoryLabels.empty()) {
        // On a screen 1080 high this column starts at 540 + 56 = 596.
        memoryLabels =
            StackPerformanceLabels({"DeviceMem", "Rsvd", "Used", "Texture", "Mesh", "Audio", "Animation", "Material"},
                                   static_cast<float>(screenHeight) * 0.5f + MEMORY_STACK_RISE);
        memoryLabels["DeviceMem"]->SetTextColor(Color::Red());
        Service::PerformanceMonitor->RegisterMemObserver(this);
    } else {
        Service::PerformanceMonitor->UnregisterMemObserver(this);
        DestroyPerformanceLabels(memoryLabels);
    }
}

void HUD::OnPerformanceFPS(float fps) {
    ShowPerformanceFigure(frameRateLabels, "FPS", Format("{0:F2} FPS ", fps));
    // 50 frames a second give 20.00 ms. Zero has no frame time and would divide by zero, so a dash
    // stands in.
    ShowPerformanceFigure(frameRateLabels, "FrameTime", fps > 0 ? Format("{0:F2} ms", 1000.0 / fps) : "- ms");
}

void HUD::OnPerformanceFPeak(uint32_t fpeak) {
    ShowPerformanceFigure(frameRateLabels, "FPeak", Format("{0} FPeak ", fpeak));
}

void HUD::OnPerformanceMemRsvd(uint32_t bytes) {
    // The remainder is cut off, not rounded: 2,900,000 bytes show as 2.
    ShowPerformanceFigure(memoryLabels, "Rsvd", Format("{0} Rsvd", bytes / BYTES_PER_MEGABYTE));
}

void HUD::OnPerformanceMemUsed(uint32_t bytes) {
    ShowPerformanceFigure(memoryLabels, "Used", Format("{0} Used", bytes / BYTES_PER_MEGABYTE));
}

void HUD::OnPerformanceMemTexture(uint32_t bytes) {
    ShowPerformanceFigure(memoryLabels, "Texture", Format("{0} Texture", bytes / BYTES_PER_MEGABYTE));
}

void HUD::OnPerformanceMemMesh(uint32_t bytes) {
    ShowPerformanceFigure(memoryLabels, "Mesh", Format("{0} Mesh", bytes / BYTES_PER_MEGABYTE));
}

void HUD::OnPerformanceMemAudio(uint32_t bytes) {
    ShowPerformanceFigure(memoryLabels, "Audio", Format("{0} Audio", bytes / BYTES_PER_MEGABYTE));
}

void HUD::OnPerformanceMemAnimation(uint32_t bytes) {
    ShowPerformanceFigure(memoryLabels, "Animation", Format("{0:F1} Animation", bytes / BYTES_PER_MEGABYTE));
}

void HUD::OnPerformanceMemMaterials(uint32_t bytes) {
    ShowPerformanceFigure(memoryLabels, "Material", Format("{0:F1} Material", bytes / BYTES_PER_MEGABYTE));
}

void HUD::OnPerformanceDeviceMemUsage(int64_t bytes) {
    ShowPerformanceFigure(memoryLabels, "DeviceMem", Format("{0:F2} MB", bytes / BYTES_PER_MEBIBYTE));
}

}  // namespace kelvos

/*
 * Builds the set of planets for a galaxy visit and keeps it current. InitPlanets drops the
 * previous set, makes a planet per player-facing record and starts its model load; success and
 * failure both lead to SetUpPlanet, which starts the glow, decoration and particle loads. Glow
 * results are counted towards PlanetsLoadingComplete, the other two towards the moment when the
 * conflict effects appear together. UpdatePlanets then turns things to the camera and rebuilds a
 * planet's event when its tournament state changes. The load callbacks find their planet through
 * the cookie, and those that set things up do nothing during a fatal alert.
 */
#include "game/galaxy/GalaxyPlanetController.h"

#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/scene/SceneUtils.h"
#include "game/economy/rules/PlanetUtils.h"
#include "game/economy/rules/TimedEventUtils.h"
#include "game/galaxy/GalaxyAssets.h"
#include "game/galaxy/GalaxyViewController.h"
#include "game/galaxy/Planet.h"
#include "game/galaxy/PlanetRef.h"
#include "game/player/CurrentPlayer.h"
#include "game/server/ServerAPI.h"
#include "game/server/commands/WorldCommands.h"
#include "game/squads/SocialDataController.h"
#include "game/squads/SquadController.h"
#include "game/squads/records/PlayerLBEntity.h"
#include "game/squads/records/Squad.h"
#include "game/startup/assets/AssetHandle.h"
#include "game/startup/assets/AssetManager.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/world/PlanetVO.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/overlays/MiscElementsManager.h"
#include "game/views/camera/CameraManager.h"
#include "game/views/camera/MainCamera.h"
#include "runtime/engine/animation/ClipPlayer.h"
#include "runtime/engine/animation/ParticleSystem.h"
#include "runtime/engine/render/Camera.h"
#include "runtime/engine/render/Material.h"
#include "runtime/engine/scene/BoxCollider.h"
#include "runtime/engine/scene/EngineObject.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {
namespace {

// In the camera's own space.
constexpr Vec3 GLOBAL_LIGHT_DIR(-119.0f, 57.4f, -144.3f);
constexpr float PLANET_GLOW_SCALE = 1.15f;
// In the planet's own space. The planet faces the camera, so this puts the glow on its far side.
constexpr Vec3 PLANET_GLOW_OFFSET(0, 0, -9.0f);
// Written to the material once, when the model is set up.
constexpr float LOCKED_PLANET_BRIGHTNESS = 0.35f;

// The craft that circle a planet during a conflict; empty for a faction that has none.
std::string EventDecorationName() {
    switch (Service::CurrentPlayer->Faction()) {
        case FactionType::Empire:
            return "grelhawkplanet_emp-ani";
        case FactionType::Rovuz:
            return "pennacleplanet_rvz-ani";
        default:
            return {};
    }
}

std::string EventParticlesName(const Planet* planet) {
    // Any state but Live gets the imminent effect, so ask only for a planet that has a conflict to
    // show.
    return planet->TournamentState == TimedEventState::Live ? "fx_planet_Conflict" : "fx_planet_Imminent";
}

bool HasConflictToShow(const Planet* planet) {
    return planet->TournamentState == TimedEventState::Upcoming || planet->TournamentState == TimedEventState::Live;
}

Vec3 LayoutPositionOf(const PlanetVO* vo) {
    // The record's height offset counts downwards. An angle of 90, a radius of 100 and an offset
    // of 20 give x = 0, y = 10000 - 20 = 9980 and z = 100.
    return GalaxyPlanetController::GetPlanetVect3Position(vo->Angle(), vo->Radius(), -vo->HeightOffset());
}

void FaceMainCamera(engine::SceneObject* object) {
    // Effects arrive at different times or not at all, so a missing object is simply passed over.
    if (object) {
        object->LookAt(Service::CameraManager->MainCamera()->GameObj->Position());
    }
}

engine::SceneObject* HangOnPlanet(const Planet* planet, engine::EngineObject* asset, const std::string& assetName) {
    engine::SceneObject* effect = GalaxyAssets::TakeSceneObject(asset, assetName);
    effect->SetName(effect->Name() + planet->VO->Uid());
    // The planet's model must exist by now; it does, because effect loads start in SetUpPlanet
    // after the model is stored.
    effect->SetParent(planet->PlanetSceneObject, false);
    effect->SetLocalPosition({});
    // Comes after the position is set, because the direction to the camera depends on it.
    FaceMainCamera(effect);
    return effect;
}

void SetActiveIfPresent(engine::SceneObject* object, bool active) {
    if (object) {
        object->SetActive(active);
    }
}

void SetRingsActive(const Planet* planet, bool active) {
    // Switches just the rings' own object, so the rest of the particle effect keeps its state.
    if (planet->ParticleRings) {
        planet->ParticleRings->GetSceneObject()->SetActive(active);
    }
}

// A fatal alert ends in a reload, and until then nothing more is set up.
bool ShouldDropLoads() {
    return Service::ScreenController->IsFatalAlertActive();
}

MiscElementsManager* PlanetOverlays() {
    return Service::UXController->MiscElementsManager;
}

}  // namespace

GalaxyPlanetController::GalaxyPlanetController() {
    Service::GalaxyPlanetController = this;
}

Vec3 GalaxyPlanetController::GetPlanetVect3Position(float angle, float radius, float heightOffset) {
    // The angle is in degrees. The planets lie on circles in the x-z plane, with y carrying the
    // height.
    return {radius * std::cos(angle * DEG_TO_RAD), GALAXY_HEIGHT + heightOffset, radius * std::sin(angle * DEG_TO_RAD)};
}

void GalaxyPlanetController::InitPlanets() {
    InitPlanets(Service::CurrentPlayer->PlanetId());
}

void GalaxyPlanetController::InitPlanets(const std::string& startPlanetUid) {
    // A visit can begin while another is under way, from a unit's info screen for one.
    DestroyAllPlanets();
    // The event lists still hold the previous visit's planets, and AreAllEffectsAndParticlesLoaded
    // would go on waiting for their particles.
    ClearPlanetsWithEvents();

    // The first call gets a request and clears the flag. Later calls get null and take each
    // population from the record, where UpdatePlanetPopulation has stored the server's answer.
    auto* statsRequest = std::exchange(updatePlanetPopulations, false) ? New<PlanetStatsRequest>() : nullptr;
    for (PlanetVO* vo : PlanetUtils::GetAllPlayerFacingPlanets()) {
        AddPlanet(vo, vo->Uid() == startPlanetUid);
        if (statsRequest) {
            statsRequest->AddPlanetID(vo->Uid());
        } else {
            // The planet that AddPlanet has just appended.
            planets.back()->SetThrashingPopulation(vo->Population());
        }
    }
    // Friends and squadmates are matched through planetLookupDict, so both updates wait until the
    // loop has filled it.
    UpdatePlanetsFriendData();
    UpdatePlanetsSquadData();
    if (statsRequest) {
        // Sent after the loop, when the request holds the uids of all the planets.
        Service::ServerAPI->Sync(New<PlanetStatsCommand>(statsRequest));
    }
    // Orders 1, 3, 2 become 3, 2, 1, and planets with equal orders stay in the sequence in which
    // they were added.
    std::ranges::stable_sort(planets, [](const Planet* a, const Planet* b) { return a->VO->Order() > b->VO->Order(); });
    // Sorting moves the planets, so the index of the foregrounded one can be found only now.
    UpdatePlanetIndex();
}

void GalaxyPlanetController::AddPlanet(PlanetVO* vo, bool isStartPlanet) {
    auto* planet = New<Planet>(vo);
    planets.emplace_back(planet);
    // Replaces the planet that an earlier visit left under this uid.
    planetLookupDict[vo->Uid()] = planet;
    planet->IsCurrentPlanet = isStartPlanet;
    if (isStartPlanet) {
        currentlyForegroundedPlanet = planet;
        // Worked out from the record, because the model has not been placed yet.
        InitialPlanetPosition = LayoutPositionOf(vo);
    }
    // Filing reads the tournament state, so it must be brought up to date first.
    planet->UpdatePlanetTournamentState();
    FileByTournamentState(planet);
    Service::AssetManager->Load(planet->Handle, vo->GalaxyAssetName(),
                                Bind(this, &GalaxyPlanetController::OnPlanetLoaded),
                                Bind(this, &GalaxyPlanetController::OnPlanetLoadFailed), planet);
}

void GalaxyPlanetController::FileByTournamentState(Planet* planet) {
    // Taking the planet out first lets this run again after a state change without listing it
    // twice. A planet going from Upcoming to Live ends up once in each list; one whose conflict is
    // over ends up in neither.
    RemoveFirst(planetsWithEvent, planet);
    RemoveFirst(planetsWithActiveEvents, planet);
    if (HasConflictToShow(planet)) {
        planetsWithEvent.emplace_back(planet);
    }
    if (planet->TournamentState == TimedEventState::Live) {
        planetsWithActiveEvents.emplace_back(planet);
    }
}

void GalaxyPlanetController::OnPlanetLoaded(engine::EngineObject* asset, const Cookie& cookie) {
    if (ShouldDropLoads()) {
        return;
    }
    auto* planet = cookie.As<Planet>();
    engine::SceneObject* model = GalaxyAssets::TakeSceneObject(asset, planet->VO->GalaxyAssetName());
    planet->PlanetMaterial = PlanetUtils::GetPlanetMaterial(model);
    const Bounds bounds = SceneUtils::GetSceneObjectLocalBounds(model, false);
    planet->ObjectExtents = bounds.extents;
    // The collider is what lets the raycast of GalaxyManipulator find the planet under a finger.
    model->AddComponent<engine::BoxCollider>()->Size = bounds.Size();
    SetUpPlanet(planet, model);
}

// The planet is still there to be flown to: input stays denied until every planet counts as loaded.
void GalaxyPlanetController::OnPlanetLoadFailed(const Cookie& cookie) {
    if (ShouldDropLoads()) {
        return;
    }
    auto* planet = cookie.As<Planet>();
    // The camera's distance and the overlays' scale are worked out from this.
    planet->ObjectExtents = Vec3::One();
    // An empty object takes the model's place, so positions and effects work as usual. No material
    // is set, and the brightness and lighting steps skip such a planet.
    SetUpPlanet(planet, New<engine::SceneObject>(planet->VO->GalaxyAssetName()));
}

void GalaxyPlanetController::SetUpPlanet(Planet* planet, engine::SceneObject* model) {
    // Stored before the loads below start, because their callbacks hang the effects on it.
    planet->PlanetSceneObject = model;
    // The position comes before FaceMainCamera, which turns the model from where it stands.
    model->SetPosition(LayoutPositionOf(planet->VO));
    // Leads from a scene object, such as one that was tapped, back to its planet.
    model->AddComponent<PlanetRef>()->Planet = planet;
    FaceMainCamera(model);

    PlanetOverlays()->CreatePlanetBackgroundUI(planet);
    if (!Service::CurrentPlayer->IsPlanetUnlocked(planet->VO->Uid())) {
        PlanetOverlays()->CreatePlanetLockedUI(planet);
        if (planet->PlanetMaterial) {
            planet->PlanetMaterial->SetFloat("_Bright", LOCKED_PLANET_BRIGHTNESS);
        }
    }

    // The glow decides when a planet counts as loaded. A failed load goes straight to the counter,
    // so a missing glow does not hold up the visit.
    Service::AssetManager->Load(planet->PlanetGlowHandle, GalaxyAssets::PLANET_GLOW,
                                Bind(this, &GalaxyPlanetController::OnPlanetGlowEffectLoaded),
                                Bind(this, &GalaxyPlanetController::CountPlanetLoaded), planet);
    LoadEventDecoration(planet);
    LoadEventParticles(planet);
}

void GalaxyPlanetController::OnPlanetGlowEffectLoaded(engine::EngineObject* asset, const Cookie& cookie) {
    if (ShouldDropLoads()) {
        return;
    }
    auto* planet = cookie.As<Planet>();
    planet->PlanetGlowEffect = HangOnPlanet(planet, asset, GalaxyAssets::PLANET_GLOW);
    planet->PlanetGlowEffect->SetActive(true);
    planet->PlanetGlowEffect->SetLocalScale(Vec3::One() * PLANET_GLOW_SCALE);
    // Counted last: the final planet sends PlanetsLoadingComplete from here, and by then its glow
    // is in place.
    CountPlanetLoaded();
}

void GalaxyPlanetController::CountPlanetLoaded() {
    ++loadedPlanetsCount;
    // With five planets, the fifth result sends the event. DestroyAllPlanets sets the count back
    // to zero for the next visit.
    if (AreAllPlanetsLoaded()) {
        Service::EventManager->SendEvent(EventId::PlanetsLoadingComplete);
    }
}

void GalaxyPlanetController::LoadEventDecoration(Planet* planet) {
    if (const std::string name = EventDecorationName(); !name.empty()) {
        Service::AssetManager->Load(planet->EventEffectsHandle, name,
                                    Bind(this, &GalaxyPlanetController::OnEventEffectsLoaded),
                                    Bind(this, &GalaxyPlanetController::OnEffectLoadFailed), planet);
    }
}

void GalaxyPlanetController::OnEventEffectsLoaded(engine::EngineObject* asset, const Cookie& cookie) {
    if (ShouldDropLoads()) {
        return;
    }
    auto* planet = cookie.As<Planet>();
    planet->EventEffect = HangOnPlanet(planet, asset, EventDecorationName());
    // Kept hidden until the other effects are in; UpdateEventEffectStatus then shows it if the
    // conflict is live.
    planet->EventEffect->SetActive(false);
    ++planetEffectsCount;
    ShowEffectsWhenAllLoaded();
}

void GalaxyPlanetController::OnEffectLoadFailed() {
    Service::Logger->Error("Failed to Load Effect For Planet");
    // A failure counts as a result too, otherwise one missing decoration would keep the effects of
    // the other planets hidden.
    ++planetEffectsCount;
    ShowEffectsWhenAllLoaded();
}

void GalaxyPlanetController::LoadEventParticles(Planet* planet) {
    // Looks in planetsWithEvent, so the planet must have been filed by its current state before
    // this is called.
    if (DoesPlanetHaveEvent(planet)) {
        Service::AssetManager->Load(planet->ParticleFXHandle, EventParticlesName(planet),
                                    Bind(this, &GalaxyPlanetController::OnEventParticleFXLoaded),
                                    Bind(this, &GalaxyPlanetController::OnParticleFXLoadFailed), planet);
    }
}

void GalaxyPlanetController::OnEventParticleFXLoaded(engine::EngineObject* asset, const Cookie& cookie) {
    if (ShouldDropLoads()) {
        return;
    }
    auto* planet = cookie.As<Planet>();
    planet->ParticleFX = HangOnPlanet(planet, asset, EventParticlesName(planet));
    planet->ParticleFX->SetActive(false);
    // Kept apart because UpdatePlanets turns the explosions to the camera on their own.
    planet->PlanetExplosions = planet->ParticleFX->FindDescendant("planetExplosions");
    if (engine::SceneObject* rings = planet->ParticleFX->FindDescendant("Rings")) {
        planet->ParticleRings = rings->GetComponent<engine::ParticleSystem>();
    }
    // Remembers the size the rings came with; zero means that the effect has no rings.
    planet->OriginalRingSize = planet->ParticleRings ? planet->ParticleRings->StartSize : 0.0f;
    // Must be set before the check below, which waits for this flag on planets with an event.
    planet->ParticlesReturned = true;
    ShowEffectsWhenAllLoaded();
}

void GalaxyPlanetController::OnParticleFXLoadFailed(const Cookie& cookie) {
    Service::Logger->Error("Failed to Load Particle FX For Planet");
    // Marks the wait as over although there is no effect; the activating methods pass over a
    // missing ParticleFX.
    cookie.As<Planet>()->ParticlesReturned = true;
    ShowEffectsWhenAllLoaded();
}

void GalaxyPlanetController::ShowEffectsWhenAllLoaded() {
    // Asked after each decoration or particle result. Particles reloaded by RebuildPlanetEvent
    // come through here again, so the steps below have to bear repeating.
    if (AreAllEffectsAndParticlesLoaded()) {
        ActivateAllPlanetParticleFX();
        UpdateAllPlanetEffects();
        PlanetOverlays()->ShowEventsTickerView();
    }
}

bool GalaxyPlanetController::AreAllPlanetsLoaded() const {
    // Without the first test an empty list would count as loaded, since zero equals zero.
    return loadedPlanetsCount > 0 && loadedPlanetsCount == planets.size();
}

bool GalaxyPlanetController::AreAllEffectsAndParticlesLoaded() const {
    // Each planet owes a decoration result, but only those with an event owe particles. With five
    // planets and two conflicts, that makes five results and two flags; with no conflicts the
    // second test is true at once.
    return planetEffectsCount == planets.size() &&
           std::ranges::all_of(planetsWithEvent, [](const Planet* planet) { return planet->ParticlesReturned; });
}

void GalaxyPlanetController::UpdatePlanets() {
    // Close up, the glow hugs the planet; in the overview it stands behind it as a halo.
    const bool closeUp = Service::GalaxyViewController->IsInPlanetScreen();
    for (Planet* planet : ToPointers(planets)) {
        // The order of the tests matters: while planets are still loading the state is not
        // refreshed, so a change in that time is noticed on the first call afterwards instead of
        // being lost.
        if (AreAllPlanetsLoaded() && planet->UpdatePlanetTournamentState()) {
            RebuildPlanetEvent(planet);
        }
        // The model first: the others hang on it.
        FaceMainCamera(planet->PlanetSceneObject);
        FaceMainCamera(planet->EventEffect);
        FaceMainCamera(planet->PlanetExplosions);
        if (planet->PlanetGlowEffect) {
            planet->PlanetGlowEffect->SetLocalScale(Vec3::One() * (closeUp ? 1.0f : PLANET_GLOW_SCALE));
            planet->PlanetGlowEffect->SetLocalPosition(closeUp ? Vec3() : PLANET_GLOW_OFFSET);
            FaceMainCamera(planet->PlanetGlowEffect);
        }
        if (planet->PlanetMaterial) {
            // Repeated on each call, because the light direction depends on where the camera and
            // the planet are now.
            SetPlanetLighting(planet->PlanetSceneObject, planet->PlanetMaterial,
                              Service::CameraManager->MainCamera()->Camera());
        }
    }
}

void GalaxyPlanetController::SetPlanetLighting(engine::SceneObject* planet, engine::Material* material,
                                               engine::Camera* camera) {
    if (!planet || !material || !camera) {
        Service::Logger->Warn("SetPlanetLighting invalid");
        return;
    }
    // Turns the fixed light direction by the rotation that looks from the camera to the planet.
    // Moving either one therefore moves the light along with the view.
    const Quat lookingAtPlanet = Quat::LookRotation(planet->Position() - camera->GetSceneObject()->Position());
    material->SetVector("_LightDir", Vec4(lookingAtPlanet * GLOBAL_LIGHT_DIR, 0));
}

void GalaxyPlanetController::UpdatePlanetConstants() {
    for (const Planet* planet : planets) {
        // A planet still waiting for its model needs no move: SetUpPlanet will place it from the
        // same record.
        if (planet->PlanetSceneObject) {
            planet->PlanetSceneObject->SetPosition(LayoutPositionOf(planet->VO));
        }
    }
}

void GalaxyPlanetController::DestroyAllPlanets() {
    // Empties the member before the teardown begins, so code reached from the loop finds no
    // half-destroyed planets in the list.
    for (Planet* planet : std::exchange(planets, {})) {
        for (AssetHandle* handle :
             {&planet->Handle, &planet->PlanetGlowHandle, &planet->EventEffectsHandle, &planet->ParticleFXHandle}) {
            // The four handles are given back before the planet that holds them is destroyed.
            Service::AssetManager->Release(*handle);
        }
        planet->Destroy();
    }
    PlanetOverlays()->DestroyAllPlanetBackgroundUI();
    PlanetOverlays()->DestroyPlanetLockedUI();
    // The counters start again from zero with the list, or the next visit's results would be added
    // to this one's. The event lists are left to InitPlanets.
    planetIndex = 0;
    loadedPlanetsCount = 0;
    planetEffectsCount = 0;
}

Planet* GalaxyPlanetController::GetPlanet(const std::string& planetUID) const {
    // For uids that are expected to exist: a miss is logged as an error and answered with null.
    // FindPlanetOrDefault looks up without logging.
    Planet* planet = GetOr(planetLookupDict, planetUID);
    if (!planet) {
        Service::Logger->Error("No Planet found with UID: " + planetUID);
    }
    return planet;
}

const std::vector<Ref<Planet>>& GalaxyPlanetController::Planets() const {
    return planets;
}

std::vector<Planet*> GalaxyPlanetController::BuildPlanetList(const std::function<bool(Planet*)>& addToList) const {
    // These are plain pointers that keep nothing alive, so do not hold on to them beyond the next
    // InitPlanets.
    std::vector<Planet*> accepted;
    std::ranges::copy_if(ToPointers(planets), std::back_inserter(accepted), addToList);
    return accepted;
}

std::vector<Planet*> GalaxyPlanetController::GetListOfUnlockedPlanets() const {
    return BuildPlanetList([this](Planet* planet) {
        return AreAllPlanetsLoaded() && Service::CurrentPlayer->IsPlanetUnlocked(planet->VO->Uid());
    });
}

Planet* GalaxyPlanetController::ForegroundedPlanet() const {
    return currentlyForegroundedPlanet;
}

void GalaxyPlanetController::SetForegroundedPlanet(Planet* planet) {
    currentlyForegroundedPlanet = planet;
    UpdatePlanetIndex();
}

void GalaxyPlanetController::SetForegroundedPlanet(const std::string& planetUID) {
    // An unknown uid is logged and leaves no planet in front, while planetIndex stays where it
    // was.
    SetForegroundedPlanet(GetPlanet(planetUID));
}

void GalaxyPlanetController::ClearForegroundedPlanet() {
    // planetIndex is kept, so TransitionToPlanet carries on from the last place.
    currentlyForegroundedPlanet = nullptr;
}

void GalaxyPlanetController::ClearForegroundPlanetStatus() {
    for (Planet* planet : planets) {
        // This flag on the planets is separate from currentlyForegroundedPlanet, which is not
        // touched here.
        planet->IsForegrounded = false;
    }
}

void GalaxyPlanetController::UpdatePlanetIndex() {
    // With no planet in front, or one that is not in the list, the old index stays in force.
    if (const int index = IndexOf(planets, currentlyForegroundedPlanet.Get()); index >= 0) {
        planetIndex = index;
    }
}

Planet* GalaxyPlanetController::TransitionToPlanet(bool next) {
    const int count = CountOf(planets);
    if (count == 0) {
        return nullptr;
    }
    // Adding the count keeps the sum from going negative. With five planets, next from index 0
    // gives (0 + 5 - 1) % 5 = 4, and back from index 4 gives (4 + 5 + 1) % 5 = 0.
    planetIndex = (planetIndex + count + (next ? -1 : 1)) % count;
    // Only the index has moved; the planet in front stays the same until SetForegroundedPlanet is
    // called.
    return planets[planetIndex];
}

Vec3 GalaxyPlanetController::GetCurrentPlanetPosition() const {
    const Planet* planet = currentlyForegroundedPlanet;
    // Before the model is there, or with no planet in front, the answer is the zero vector.
    return planet && planet->PlanetSceneObject ? planet->PlanetSceneObject->Position() : Vec3();
}

void GalaxyPlanetController::UpdatePlanetPopulation(const std::string& planetUID, int population) {
    // A uid with no planet is ignored without a log entry.
    if (Planet* planet = GetOr(planetLookupDict, planetUID)) {
        planet->SetThrashingPopulation(population);
        // Later visits do not ask again: they start from the record.
        planet->VO->SetPopulation(population);
    }
}

// Somebody without a planet has never left the first one.
Planet* GalaxyPlanetController::FindPlanetOrDefault(const std::string& planetUID) const {
    // Just an empty uid falls back to the default planet; an unknown one gives null, and the
    // callers skip that person.
    return GetOr(planetLookupDict, planetUID.empty() ? Planet::DEFAULT_UID : planetUID);
}

void GalaxyPlanetController::UpdatePlanetsFriendData() {
    // Cleared first, so that calling this again does not list a friend twice.
    for (const auto& [uid, planet] : planetLookupDict) {
        planet->FriendsOnPlanet.clear();
    }
    for (SocialFriendData* person : Service::ISocialDataController->Friends()) {
        if (Planet* planet = person->PlayerData ? FindPlanetOrDefault(person->PlayerData->Planet) : nullptr) {
            planet->FriendsOnPlanet.emplace_back(person);
        }
    }
}

void GalaxyPlanetController::UpdatePlanetsSquadData() {
    for (const auto& [uid, planet] : planetLookupDict) {
        // Done before the squad is looked up, so a player without a squad sees zeros rather than
        // old counts.
        planet->NumSquadmatesOnPlanet = 0;
    }
    const Squad* squad = Service::SquadController->StateManager->GetCurrentSquad();
    if (!squad) {
        return;
    }
    for (const SquadMember* member : squad->MemberList) {
        Planet* planet = FindPlanetOrDefault(member->Planet);
        // The player is in the member list too, but is not their own squadmate.
        if (planet && member->MemberID != Service::CurrentPlayer->PlayerId) {
            ++planet->NumSquadmatesOnPlanet;
        }
    }
}

const std::vector<Ref<Planet>>& GalaxyPlanetController::PlanetsWithActiveEvents() const {
    return planetsWithActiveEvents;
}

bool GalaxyPlanetController::DoesPlanetHaveEvent(Planet* planet) const {
    return Contains(planetsWithEvent, planet);
}

void GalaxyPlanetController::ClearPlanetsWithEvents() {
    planetsWithEvent.clear();
    planetsWithActiveEvents.clear();
}

void GalaxyPlanetController::RebuildPlanetEvent(Planet* planet) {
    UpdateEventEffectStatus(planet);
    // The old particles go before the new load starts, because both use the same handle.
    Service::AssetManager->Release(planet->ParticleFXHandle);
    planet->DestroyParticles();
    // Must come before LoadEventParticles, which loads nothing for a planet that is not in
    // planetsWithEvent.
    FileByTournamentState(planet);
    LoadEventParticles(planet);

    // With a tournament the background UI is made anew to match the changed state; without one it
    // is hidden.
    if (planet->Tournament) {
        PlanetOverlays()->DestroyPlanetBackgroundUI(planet);
        PlanetOverlays()->CreatePlanetBackgroundUI(planet);
    } else {
        PlanetOverlays()->HidePlanetBackUI(planet);
    }
    PlanetOverlays()->UpdateFrontPlanetEventTimer();
}

void GalaxyPlanetController::UpdateEventEffectStatus(Planet* planet) {
    // The decoration belongs to live conflicts alone, whereas the particles are also shown for
    // upcoming ones.
    const bool live = planet->TournamentState == TimedEventState::Live;
    SetActiveIfPresent(planet->EventEffect, live);
    auto* clips = live && planet->EventEffect ? planet->EventEffect->GetComponent<engine::ClipPlayer>() : nullptr;
    if (clips) {
        // Played after the object has been made active.
        clips->Play("Idle");
    }
}

void GalaxyPlanetController::UpdateAllPlanetEffects() {
    for (Planet* planet : planets) {
        UpdateEventEffectStatus(planet);
    }
}

void GalaxyPlanetController::ActivatePlanetRings(Planet* planet) {
    // Without a conflict the planet's recorded effect state stays as it is.
    if (HasConflictToShow(planet)) {
        planet->CurrentPlanetFXState = PlanetFXState::AllFXOn;
        SetRingsActive(planet, true);
    }
}

void GalaxyPlanetController::DeactivatePlanetRings(Planet* planet) {
    // AllFXOff is the stronger wish and is kept; replacing it with RingsOff would bring the other
    // particles back in ActivateAllPlanetParticleFX.
    if (planet->CurrentPlanetFXState != PlanetFXState::AllFXOff) {
        planet->CurrentPlanetFXState = PlanetFXState::RingsOff;
    }
    SetRingsActive(planet, false);
}

void GalaxyPlanetController::ActivateAllPlanetRings() {
    for (Planet* planet : planetsWithEvent) {
        ActivatePlanetRings(planet);
    }
}

void GalaxyPlanetController::ActivatePlanetParticleFX(Planet* planet) {
    // The state is recorded even when the particles have not arrived, and
    // ActivateAllPlanetParticleFX applies it later.
    planet->CurrentPlanetFXState = PlanetFXState::AllFXOn;
    SetActiveIfPresent(planet->ParticleFX, true);
}

void GalaxyPlanetController::DeactivatePlanetParticleFX(Planet* planet) {
    planet->CurrentPlanetFXState = PlanetFXState::AllFXOff;
    SetActiveIfPresent(planet->ParticleFX, false);
}

// The view may have asked for a planet's effects to be off before they had arrived.
void GalaxyPlanetController::ActivateAllPlanetParticleFX() {
    for (Planet* planet : planetsWithEvent) {
        // Copied first, because ActivatePlanetParticleFX overwrites the state with AllFXOn.
        const PlanetFXState wanted = planet->CurrentPlanetFXState;
        if (wanted == PlanetFXState::AllFXOff) {
            DeactivatePlanetParticleFX(planet);
            continue;
        }
        ActivatePlanetParticleFX(planet);
        if (wanted == PlanetFXState::RingsOff) {
            // Switches the rings off again inside the now active effect and puts the state back
            // from AllFXOn to RingsOff.
            DeactivatePlanetRings(planet);
        }
    }
}

}  // namespace kelvos

namespace kelvos {

// Services register their observers as they are made, and observers of equal priority are called in that
// order. Reordering anything here can therefore change the outcome of recorded battles.

void SchedulingStartupTask::Start() {
    New<Rand>();
    New<SimTimerManager>();
    New<ViewTimerManager>();
    New<PerformanceMonitor>();
    Complete();
}

void TelemetryStartupTask::Start() {
    New<BILoggingController>();
    New<EngageEventLoggingController>();
    Complete();
}

void ExternalsStartupTask::Start() {
    New<NetworkConnectionTester>()->CheckNetworkConnectionAvailable(false);
    New<InAppPurchaseController>();
    New<NotificationController>();
    Complete();
}

void UserInputStartupTask::Start() {
    Service::UserInputManager->Init();
    Service::EventManager->RegisterObserver(this, EventId::HudComplete);
    New<ScreenController>();
    New<PromoPopupManager>();
    New<UXController>();
    New<UserInputInhibitor>();
    New<EpisodeWidgetViewController>();
    New<BackButtonManager>();
}

EatResponse UserInputStartupTask::OnEvent(EventId id, const Cookie& cookie) {
    Service::EventManager->UnregisterObserver(this, id);
    if (!cookie.Is<HUD>()) {
        throw std::runtime_error("Unable to load the HUD");
    }
    Service::ScreenController->PreloadAndCacheScreens(Bind(this, [this] {
        Service::AssetManager->UnloadDependencyBundle(AssetConstants::GUI_SHARED_ASSET);
        Complete();
    }));
    return EatResponse::NotEaten;
}

void ShowLoadingScreenPopupsStartupTask::Start() {
    TryComplete();
}

// A critical message and an attack both end in a reload, so for them the task never completes.
void ShowLoadingScreenPopupsStartupTask::TryComplete() {
    if (Service::PopupsManager->DisplayAdminMessagesOnQueue(true)) {
        return;
    }

    const int32_t accepted = engine::Preferences().GetInt("prefAcceptedTOS");
    Service::Logger->Debug(Concat("We", accepted == TOS_VERSION ? " do not " : " ", "need to show the Quorl TOS popup. Player accepted version: ", accepted, ". Game version: ", TOS_VERSION));
    if (accepted != TOS_VERSION) {
        Service::ScreenController->AddScreen(New<NewUserTOSScreen>(Bind(this, &ShowLoadingScreenPopupsStartupTask::OnTOSViewed)));
        return;
    }

    const CurrentPlayer* player = Service::CurrentPlayer;
    if (player->CurrentlyDefending && !player->CampaignProgress->FueInProgress) {
        Service::ScreenController->AddScreen(New<UnderAttackScreen>(player->CurrentlyDefendingExpireTime));
        return;
    }
    Complete();
}

void ShowLoadingScreenPopupsStartupTask::OnTOSViewed() {
    Service::Logger->Debug(Concat("Player accepted Quorl TOS at version: ", TOS_VERSION));
    engine::Preferences().SetInt("prefAcceptedTOS", TOS_VERSION);
    TryComplete();
}

void BoardStartupTask::Start() {
    Service::EventManager->SendEvent(EventId::InitializeBoardStart);
    New<BoardController>();
    New<EntityRenderController>();
    New<SkinController>();
    New<EntityController>();
    New<EntityFactory>();
    New<SpatialIndexController>();
    New<EntityIdleController>();
    New<BuildingAnimationController>();
    New<PlanetRelocationController>();
    New<GalaxyViewController>();
    New<GalaxyPlanetController>();
    New<WarBoardViewController>();
    New<WarBoardBuildingController>();
    New<PathingManager>();
    Service::EventManager->SendEvent(EventId::InitializeBoardEnd);
    Complete();
}

void GeneralStartupTask::Start() {
    Service::EventManager->SendEvent(EventId::InitializeGeneralSystemsStart);
    New<WorldTransitioner>();
    CreateBattleServices();
    CreateBaseServices();
    Service::NotificationController->Init();
    Service::EventManager->SendEvent(EventId::InitializeGeneralSystemsEnd);

    New<TargetedBundleController>();
    const Delegate<void()> onOffering = Bind(this, [this] {
        shardShopPrepared = true;
        AttemptComplete();
    });
    New<ShardShopController>()->GetOffering(onOffering, false);
    New<TelvaneController>()->PrepareContent(Bind(this, [this] {
        telvanePrepared = true;
        AttemptComplete();
    }));
    New<InventoryCrateRewardController>();
    New<ObjectiveManager>();
    New<ObjectiveController>();
    if (GameConstants::ALLOW_SUMMON) {
        New<SummonController>();
    }
    if (GameConstants::GYRO_ENABLED) {
        New<GyroShaderController>();
    }
}

void GeneralStartupTask::CreateBattleServices() {
    New<VictoryConditionController>();
    New<DefensiveBattleController>();
    New<RaidDefenseController>();
    New<CombatTriggerManager>();
    New<TrapViewController>();
    New<TrapController>();
    New<StunController>();
    New<BattleController>();
    New<BattleRecordController>();
    New<BattlePlaybackController>();
    New<PostBattleRepairController>();
    New<ShooterController>();
    New<TargetingController>();
    New<TeamController>();
    New<TurretAttackController>();
    New<TroopAttackController>();
    New<BuffController>();
    New<TroopAbilityController>();
}

void GeneralStartupTask::CreateBaseServices() {
    New<ArmoryController>();
    New<DeployableShardUnlockController>();
    New<FXManager>();
    New<AnimationEventManager>();
    New<StarportDecalManager>();
    if (!HardwareProfile::IsLowEndDevice()) {
        New<TerrainBlendController>();
    }
    New<BuildingTooltipController>();
    New<CurrencyEffects>();
    New<CurrencyController>();
    New<StorageEffects>();
    New<AnimController>();
    New<UnlockController>();
    New<RewardManager>();
    New<CampaignController>();
    New<TournamentController>();
    New<PvpManager>();
    New<NeighborVisitManager>();
    New<TransportController>();
    New<ShuttleController>();
    New<ShieldEffects>();
    New<ShieldController>();
    New<MobilizationEffectsManager>();
    New<SocialPushNotificationController>();
    New<FactionIconUpgradeController>();
    New<TroopDonationTrackController>();
    New<LimitedEditionItemController>();
    New<StickerController>();
}

void GeneralStartupTask::AttemptComplete() {
    if (telvanePrepared && shardShopPrepared) {
        Complete();
    }
}

void WorldStartupTask::Start() {
    Service::EventManager->SendEvent(EventId::InitializeWorldStart);
    New<BuildingLookupController>();
    New<WorldController>();
    New<WorldInitializer>();
    New<WorldPreloader>();
    New<BuildingController>();
    New<PlayerValuesController>();
    New<HomeMapDataLoader>();
    New<NpcMapDataLoader>();
    New<PvpMapDataLoader>();
    New<WarBaseMapDataLoader>();
    New<ReplayMapDataLoader>();
    New<LightingEffectsController>();
    New<PlanetEffectController>();
    New<CombineMeshManager>();
    New<ShaderTimeController>();

    CurrentPlayer* player = Service::CurrentPlayer;
    player->Map->InitializePlanet();
    player->BattleHistory->SetupBattles();

    IMapDataLoader* loader = Service::HomeMapDataLoader;
    if (player->HasNotCompletedFirstFueStep() && GameConstants::START_FUE_IN_BATTLE_MODE) {
        loader = Service::NpcMapDataLoader->Initialize(Service::StaticDataController->Get<BattleTypeVO>(GameConstants::FUE_BATTLE));
        Service::UXController->HUD->SetVisible(false);
    }
    Service::EventManager->SendEvent(EventId::InitializeWorldEnd);
    Service::WorldTransitioner->StartTransition(New<WorldToWorldTransition>(nullptr, loader, Bind(this, &StartupTask::Complete), true, true));
}

void DonePreloadingStartupTask::Start() {
    Service::AssetManager->DonePreloading();
    Startup->AllStartsMustNowComplete();
    Complete();
}

void PlacementStartupTask::Start() {
    New<DeployerController>();
    New<TroopController>();
    New<SpecialAttackController>();
    New<SquadTroopAttackController>();
    Complete();
}

void HomeStartupTask::Start() {
    New<HomeModeController>();
    Complete();
}

void EditBaseStartupTask::Start() {
    New<EditBaseController>();
    New<BaseLayoutToolController>();
    New<WarBaseEditController>();
    Complete();
}

}  // namespace kelvos

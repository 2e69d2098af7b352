namespace kelvos {

void CrateDataResponse::FromObject(const Json& obj) {
    if (obj.IsObject()) {
        CrateDataTO = ReadNew<CrateData>(obj);
    }
}

void AwardCrateSuppliesResponse::FromObject(const Json& obj) {
    Service::CurrentPlayer->Prizes->Crates->FromObject(obj);
    Service::EventManager->SendEvent(EventId::InventoryCrateOpenedAndGranted);
}

void CheckDailyCrateResponse::FromObject(const Json& obj) {
    if (const Json* crates = obj.Find("crates")) {
        Service::CurrentPlayer->Prizes->Crates->UpdateAndBadgeFromServerObject(*crates);
    }
}

}  // namespace kelvos

namespace kelvos {

void CombatEncounter::ToJson(Serializer& serializer) const {
    serializer.AddObject("map", map);
}

void CombatEncounter::FromObject(const Json& obj) {
    map = ReadNew<Map>(obj.At("map"));
    map->InitializePlanet();
}

}  // namespace kelvos

namespace kelvos {

void AssetProfiler::SetEnabled(bool value) {
    if (value) {
        Service::Logger->Error("Cannot use AssetProfiler in Release build");
    }
}

}  // namespace kelvos

namespace kelvos {

void SupplyCrateTag::CleanUp() {
    RenderTexture = nullptr;
    Config = nullptr;
    if (Projector) {
        std::exchange(Projector, nullptr)->Destroy();
    }
    CrateSupply = nullptr;
}

}  // namespace kelvos

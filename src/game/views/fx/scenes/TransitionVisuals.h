namespace kelvos {

// The scene shown while a world loads: the planet's layout before the planet itself and the stars.
// It calls back once everything has answered; what fails to load is left out.
class TransitionVisuals final : public UXFactory {
public:
    // Without a planet it shows the first.
    TransitionVisuals(PlanetVO* planet, UXFactoryLoadDelegate onLoaded, const Cookie& cookie = {},
                      bool onlyLoadUI = false);

    void Cleanup();

protected:
    void OnCreated() override;

private:
    enum Piece { Model, Globe, Glow, Stars, PIECE_COUNT };

    void Request(Piece piece, const std::string& assetName);
    void OnLayoutAnswered();
    void OnPieceAnswered(Piece piece, const std::string& assetName, engine::SceneObject* asset);
    void CountAnswer();
    void Assemble();
    void PlaceGlobe(engine::SceneObject* anchor);

    Ref<PlanetVO> planet;
    UXFactoryLoadDelegate onLoadedCallback;
    Cookie onLoadedCookie;
    bool onlyLoadUI;
    int32_t answersOutstanding = 0;
    AssetHandle assetHandle{};
    std::array<AssetHandle, PIECE_COUNT> pieceHandles{};
    std::array<Ref<engine::SceneObject>, PIECE_COUNT> pieces;
    Ref<engine::Material> planetMaterial;
};

}  // namespace kelvos

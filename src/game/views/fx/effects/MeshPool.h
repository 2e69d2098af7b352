#pragma once

namespace kelvos::engine {
class SceneObject;
}  // namespace kelvos::engine

namespace kelvos {

// Reuses the instances of one projectile model, making them ten at a time.
class MeshPool final : public Object {
public:
    explicit MeshPool(engine::SceneObject* meshProto);

    // Null after Destroy.
    engine::SceneObject* GetMesh();
    void ReturnToPool(engine::SceneObject* mesh);
    // Leaves alone the instances that are out.
    void Destroy();

private:
    static constexpr int32_t INITIAL_POOL_SIZE = 10;

    Ref<engine::SceneObject> meshProto;
    std::vector<Ref<engine::SceneObject>> meshes;
};

}  // namespace kelvos

namespace kelvos {

SceneObjectContainer::SceneObjectContainer(engine::SceneObject* gameObj) : GameObj(gameObj) {}

}  // namespace kelvos

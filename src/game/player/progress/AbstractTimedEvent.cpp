namespace kelvos {

void AbstractTimedEvent::FromObject(const Json& obj) {
    Uid = RequireString(obj, "uid");
    ReadStrictBool(obj, "collected", Collected);
}

}  // namespace kelvos

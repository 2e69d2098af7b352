namespace {

// Ends every test as a scene change would, so that none inherits objects from another.
class ObjectSweeper : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override { kelvos::Object::DestructAll(); }
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new ObjectSweeper);
    return RUN_ALL_TESTS();
}

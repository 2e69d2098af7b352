#include <cstdlib>

namespace {

// Ends every test as a scene change would, so that none inherits objects from another.
class ObjectSweeper : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override { kelvos::Object::DestructAll(); }
};

}  // namespace

int main(int argc, char** argv) {
    // The leak check at exit stops every thread of the process, and the software renderer's idle workers have
    // crashed it there: the tests draw on their own thread, and keep no shader cache that a worker would write.
    setenv("LP_NUM_THREADS", "0", 0);
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new ObjectSweeper);
    return RUN_ALL_TESTS();
}

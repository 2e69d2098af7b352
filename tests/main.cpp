#include <cstdlib>

namespace {

// Ends every test as a scene change would, so that none inherits objects from another.
class ObjectSweeper : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override { kelvos::Object::DestructAll(); }
};

}  // namespace

#if defined(__SANITIZE_ADDRESS__)
// The leak checker guesses the bounds of a dynamically loaded library's thread storage, such as the software
// renderer's, and where the block happens to start 16 bytes into a page it takes the allocator's header before it
// for bounds, and its tracer crashes on them at exit. Unguessed, such a block is an ordinary allocation, found and
// scanned through the thread's own table.
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}
#endif

int main(int argc, char** argv) {
    // The leak check at exit stops every thread of the process, and the software renderer's idle workers have
    // crashed it there: the tests draw on their own thread, and keep no shader cache that a worker would write.
    setenv("LP_NUM_THREADS", "0", 0);
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new ObjectSweeper);
    return RUN_ALL_TESTS();
}

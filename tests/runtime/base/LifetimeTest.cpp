/*
 * Pins down how long objects made with New live, and how handles, delegates, cookies, casts, type
 * ids and named enums treat them. A Ref holds its object and a Weak does not; an object that
 * nobody holds stays usable until Object::CollectUnheld sweeps it, which plays the end of a frame
 * here. The Lifetime tests call that sweep themselves at the moments that matter. Their fixture
 * then compares the number of live objects with the number before the test, so a leak shows up in
 * the test that made it.
 */
namespace kelvos {
namespace {

class IGreeter {
public:
    virtual ~IGreeter() = default;
    virtual std::string Greet() const = 0;
};

// Reports its own destruction, and can hold others in every way there is.
class Probe : public Object, public virtual IGreeter {
public:
    // The destructor writes through this pointer, so the flag must outlive the probe. The
    // fixture's own flag does, since TearDown sweeps before the fixture is destroyed.
    explicit Probe(bool* destructed = nullptr) : destructed(destructed) {}
    ~Probe() override {
        if (destructed) {
            *destructed = true;
        }
    }

    std::string Greet() const override { return name; }
    void Count() { ++calls; }
    void Add(int amount) { calls += amount; }

    // Text of this length lies on the heap with the usual string implementations, so a method that
    // goes on after its object was destroyed would read freed memory instead of passing by luck.
    std::string name = "a name too long to be stored in place";
    int calls = 0;
    Ref<Probe> child;
    Weak<Probe> owner;
    Delegate<void()> callback;

private:
    bool* destructed;
};

class Lifetime : public testing::Test {
protected:
    // Runs after the test body's local handles are gone, so whatever is still alive after the
    // sweep is held by something that outlived the test, such as a cycle.
    void TearDown() override {
        Object::CollectUnheld();
        EXPECT_EQ(Object::LiveCount(), levelAtStart);
    }

    bool destructed = false;

private:
    // Set while the fixture is built, before the test body makes anything, so objects that live on
    // outside the test are not taken for leaks.
    size_t levelAtStart = Object::LiveCount();
};

TEST_F(Lifetime, AnObjectHeldOnlyThroughAnInterfaceLivesUntilThatLetsGo) {
    // The interface is a virtual base, so the handle starts from a pointer to that part of the
    // object and must still keep the whole of it alive.
    std::vector<Ref<IGreeter>> observers = {static_cast<IGreeter*>(New<Probe>(&destructed))};
    Object::CollectUnheld();
    EXPECT_FALSE(observers[0]->Greet().empty());

    observers.clear();
    // Letting go does not destroy by itself; only the sweep on the next line does.
    EXPECT_FALSE(destructed);
    Object::CollectUnheld();
    EXPECT_TRUE(destructed);
}

TEST_F(Lifetime, AnObjectThatDropsItsLastHolderLastsTheFrame) {
    Ref<Probe> holder = New<Probe>(&destructed);
    Object::CollectUnheld();

    // The old Ref comes back as a temporary, turns into the raw pointer and dies at the end of
    // this statement. From here on nothing holds the object, yet it must still answer.
    Probe* self = std::exchange(holder, nullptr);
    EXPECT_FALSE(self->Greet().empty());

    holder = self;
    Object::CollectUnheld();
    EXPECT_FALSE(destructed) << "taken hold of again within the frame";
}

// As a screen closes itself inside its own click: the owner lets go, and the method goes on.
TEST_F(Lifetime, AnObjectThatLetsItsOwnerDropItInsideItsOwnMethodLastsTheFrame) {
    struct Closer : Probe {
        using Probe::Probe;
        void Close() {
            // Drops the only Ref to this object while its method is running. The lines after it
            // touch a heap string and a counter, which works only because destruction waits for
            // the sweep.
            owner->child = nullptr;
            name += " closed";
            Count();
        }
    };
    const Ref<Probe> owner = New<Probe>();
    auto* closer = New<Closer>(&destructed);
    owner->child = closer;
    // The way back is a Weak, so parent and child do not keep each other alive.
    closer->owner = owner;
    Object::CollectUnheld();

    closer->Close();
    EXPECT_FALSE(destructed);
    EXPECT_EQ(closer->calls, 1);
    Object::CollectUnheld();
    EXPECT_TRUE(destructed);
}

TEST_F(Lifetime, ACallbackMayClearItself) {
    Ref<Probe> probe = New<Probe>();
    // The lambda takes a raw pointer to the probe: a Ref stored inside the probe's own callback
    // would hold the probe for good.
    probe->callback = Bind(probe, [self = probe.Get(), captured = probe->name] {
        self->callback = nullptr;
        // Reads a captured value after the callback was cleared, so the delegate has to keep its
        // lambda until the call returns.
        self->name = captured + "!";
    });
    Object::CollectUnheld();

    probe->callback();
    EXPECT_TRUE(probe->name.ends_with("place!"));
    EXPECT_FALSE(probe->callback);
}

TEST_F(Lifetime, ABackPointerEmptiesWithItsOwnerAndThenThrows) {
    const Ref<Probe> child = New<Probe>();
    // A raw pointer, not a Ref: nothing holds the owner, so the sweep below takes it while the
    // child stays.
    Probe* owner = New<Probe>();
    owner->child = child;
    child->owner = owner;

    Object::CollectUnheld();
    EXPECT_EQ(child->owner, nullptr);
    // An emptied Weak compares equal to nullptr, and going through it throws instead of reaching
    // into a destroyed object.
    EXPECT_THROW(child->owner->Count(), std::logic_error);
}

TEST_F(Lifetime, AThrowingConstructorLeavesItsHandlesEmpty) {
    struct Unlucky : Probe {
        Unlucky(Ref<Probe>& slot, Delegate<void()>& hook) {
            // Hands out both kinds of handle before construction is complete. The object ceases to
            // exist with the throw, so both must come back empty.
            slot = this;
            hook = Bind(this, &Probe::Count);
            throw std::runtime_error("no luck");
        }
    };
    Ref<Probe> slot;
    Delegate<void()> hook;
    EXPECT_THROW(New<Unlucky>(slot, hook), std::runtime_error);
    EXPECT_FALSE(slot);
    EXPECT_FALSE(hook);
    // Calling an empty delegate is allowed and does nothing; the test would fail here if it threw.
    hook();
}

TEST_F(Lifetime, ASceneChangeSweepsCyclesButSparesTheEnginesOwn) {
    const Ref<Probe> own = New<Probe>();
    own->MarkEngineOwned();
    const Delegate<void()> ownCallback = Bind(own, &Probe::Count);
    own->child = New<Probe>(&destructed);
    own->child->child = New<Probe>();
    // Child and grandchild now hold each other, so neither would ever become unheld, and the
    // callback on the next line ties the child to itself as well. DestructAll has to take them
    // although they are held.
    own->child->child->child = own->child;
    own->child->callback = Bind(own->child, &Probe::Count);

    Object::DestructAll();
    EXPECT_TRUE(destructed);
    // The marked object survives, but its handle to the swept child is emptied, while its own
    // callback still works.
    EXPECT_FALSE(own->child);
    ownCallback();
    EXPECT_EQ(own->calls, 1);
}

TEST_F(Lifetime, OnCreatedDispatchesToTheFinishedObject) {
    struct Base : Probe {
        // Runs after all constructors are done, so the virtual call reaches Derived. From the
        // constructor of Base it would have reached Probe's version and given the long default
        // name.
        void OnCreated() override { name = Greet(); }
    };
    struct Derived : Base {
        std::string Greet() const override { return "derived"; }
    };
    EXPECT_EQ(New<Derived>()->name, "derived");
}

TEST_F(Lifetime, AMulticastRemovesByMethodAndTarget) {
    Probe* first = New<Probe>();
    Probe* second = New<Probe>();
    Multicast<void(int)> changed;
    changed += Bind(first, &Probe::Add);
    changed += Bind(first, &Probe::Count);
    changed += Bind(second, &Probe::Add);
    // The delegate built here is a new one, and matches the first entry because method and target
    // are the same. Calling with 10 then only counts for the first probe, giving 1 rather than 11,
    // and still adds 10 to the second.
    changed -= Bind(first, &Probe::Add);

    changed(10);
    EXPECT_EQ(first->calls, 1);
    EXPECT_EQ(second->calls, 10);
}

// Checked while compiling: a lambda that captures must go through Bind with an owner, and cannot
// become a delegate directly.
static_assert(!std::is_constructible_v<Delegate<void()>, decltype([captured = 1] { (void)captured; })>,
              "a capturing lambda needs an owner");

// A name without a value follows the one before it: Apple is 0, Pear 5, Quince 6, Wide 16, and
// Other is a second name for 5.
KELVOS_ENUM(Fruit, Apple, Pear = 5, Quince, Wide = 0x10, Other = Pear);

TEST(Cookie, KindsAreDistinctButAllIntegersAreOne) {
    EXPECT_EQ(Cookie(uint8_t{7}).As<int64_t>(), 7);
    // Lies above the largest signed 32-bit number, so a detour through int would spoil it.
    EXPECT_EQ(Cookie(4'000'000'000u).As<uint32_t>(), 4'000'000'000u);
    EXPECT_FALSE(Cookie(true).Is<int>());
    EXPECT_FALSE(Cookie(1.0f).Is<int>());
    EXPECT_FALSE(Cookie(Fruit::Pear).TryAs<int>());
    EXPECT_EQ(Cookie(Fruit::Pear).As<Fruit>(), Fruit::Pear);
    EXPECT_EQ(Cookie("text").As<std::string>(), "text");
    EXPECT_EQ(Cookie(Vec3(1, 2, 3)).As<Vec3>(), Vec3(1, 2, 3));
    // A null pointer makes an empty cookie, and an empty cookie read as an object gives null
    // instead of throwing.
    EXPECT_TRUE(Cookie(static_cast<Probe*>(nullptr)).IsNothing());
    EXPECT_EQ(Cookie().As<Probe>(), nullptr);
}

TEST(Cookie, AnObjectCastsByItsOwnTypeAndAMismatchNamesBoth) {
    Probe* probe = New<Probe>();
    // Stored through the interface, yet the cookie goes by the object's real type, so it can be
    // read as Probe.
    const Cookie cookie = static_cast<IGreeter*>(probe);
    EXPECT_EQ(cookie.As<Probe>(), probe);
    try {
        cookie.As<Fruit>();
        // Reached only if the mismatch did not throw.
        FAIL();
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "The cookie holds Probe, not Fruit");
    }
}

// A final class is cast by comparing types; the others, and casts from a virtual base, walk the hierarchy.
class Shape : public Object {};
class Square final : public Shape {};
class Circle final : public Shape {};
class Rectangle : public Shape {};
class Tile final : public Rectangle {};
class Greeter final : public Object, public virtual IGreeter {
public:
    std::string Greet() const override { return "hello"; }
};

TEST(Cast, FindsTheObjectOnlyWhereItIsOne) {
    Shape* square = New<Square>();
    Shape* tile = New<Tile>();
    Rectangle* rectangle = New<Rectangle>();
    Greeter* greeter = New<Greeter>();
    EXPECT_EQ(Cast<Square>(square), square);
    EXPECT_EQ(Cast<Circle>(square), nullptr);
    // Null in, null out, for raw pointers and for handles alike.
    EXPECT_EQ(Cast<Square>(static_cast<Shape*>(nullptr)), nullptr);
    EXPECT_EQ(Cast<Square>(Ref<Shape>(square)), square);
    EXPECT_EQ(Cast<Square>(Ref<Shape>()), nullptr);
    EXPECT_EQ(Cast<Rectangle>(tile), tile);
    EXPECT_EQ(Cast<Tile>(tile), tile);
    EXPECT_EQ(Cast<Tile>(rectangle), nullptr);
    EXPECT_EQ(Cast<Tile>(square), nullptr);

    IGreeter* asInterface = greeter;
    Object* asObject = greeter;
    // C++ forbids static_cast down from a virtual base, so this way needs a check at run time. It
    // must return the address of the whole object, which may differ from that of the interface
    // part.
    EXPECT_EQ(Cast<Greeter>(asInterface), greeter);
    EXPECT_EQ(Cast<Greeter>(asObject), greeter);
    EXPECT_EQ(Cast<Greeter>(static_cast<Object*>(square)), nullptr);
    EXPECT_EQ(Cast<IGreeter>(asObject), asInterface);
    EXPECT_EQ(Cast<Greeter>(asObject)->Greet(), "hello");
}

TEST(TypeId, KnowsItsBasesAndInterfaces) {
    const TypeId type = TypeId::Of(static_cast<IGreeter*>(New<Probe>()));
    EXPECT_TRUE(type.Is<Probe>());
    // Is compares the exact type, while IsA also accepts bases and interfaces.
    EXPECT_FALSE(type.Is<Object>());
    EXPECT_TRUE(type.IsA<Object>() && type.IsA<IGreeter>());
    EXPECT_FALSE(TypeId::Of<Object>().IsA<Probe>());
    EXPECT_TRUE(type.Base().Is<Object>());
}

TEST(NamedEnum, NamesFollowExplicitValues) {
    EXPECT_EQ(ToString(Fruit::Quince), "Quince");
    EXPECT_EQ(ToString(Fruit::Wide), "Wide");
    // A value without a name is written as its number, here 3, which lies between Apple and Pear.
    EXPECT_EQ(ToString(static_cast<Fruit>(3)), "3");
    // Both names of 5 can be parsed. Parsing minds upper and lower case, so "pear" is refused
    // below.
    EXPECT_EQ(ParseEnum<Fruit>("Other"), Fruit::Pear);
    EXPECT_EQ(ParseEnum<Fruit>("pear"), std::nullopt);
}

}  // namespace
}  // namespace kelvos

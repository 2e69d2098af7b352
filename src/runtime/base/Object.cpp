#include "runtime/base/Object.h"

#include <stdexcept>
#include <vector>

#include "runtime/base/ExistingObjects.h"

namespace kelvos {
namespace {

using detail::ObjectHeader;

struct Heap {
    std::vector<ObjectHeader*> objects;
    std::vector<ObjectHeader*> unheld;
    size_t headerCount = 0;
};

// Never destructed: handles in static storage still let go after main has returned.
Heap& TheHeap() {
    static Heap* const heap = new Heap;
    return *heap;
}

// From here on every handle to the object reads empty.
Object* Retire(ObjectHeader& header) {
    if (header.listed) {
        std::vector<ObjectHeader*>& objects = TheHeap().objects;
        objects[header.index] = objects.back();
        objects[header.index]->index = header.index;
        objects.pop_back();
        header.listed = false;
    }
    return std::exchange(header.object, nullptr);
}

}  // namespace

void detail::ObjectHeader::QueueForCollection() {
    if (queued || !listed) {
        return;
    }
    queued = true;
    AddHandle();
    TheHeap().unheld.push_back(this);
}

void detail::ObjectHeader::Free() {
    --TheHeap().headerCount;
    delete this;
}

void detail::ObjectAccess::Adopt(Object& object) {
    ObjectHeader& header = *object.objectHeader;
    std::vector<ObjectHeader*>& objects = TheHeap().objects;
    header.listed = true;
    header.index = static_cast<uint32_t>(objects.size());
    objects.push_back(&header);
    header.QueueForCollection();
    object.OnCreated();
}

void detail::ThrowNotAnObject() {
    throw std::logic_error("Whatever implements an interface must be an Object");
}

Object::Object() : objectHeader(new ObjectHeader{.object = this, .handles = 1}) {
    ++TheHeap().headerCount;
}

// Also reached when a subclass's constructor throws, which empties the handles that it gave out.
Object::~Object() {
    Retire(*objectHeader);
    objectHeader->DropHandle();
}

void Object::CollectUnheld() {
    // Destructors release further objects, so the list grows while it is emptied.
    std::vector<ObjectHeader*>& unheld = TheHeap().unheld;
    while (!unheld.empty()) {
        ObjectHeader* header = unheld.back();
        unheld.pop_back();
        header->queued = false;
        if (header->holders == 0) {
            delete Retire(*header);
        }
        header->DropHandle();
    }
}

void Object::DestructAll() {
    // Retire all before deleting any, so that no destructor can reach a half-dead neighbour.
    std::vector<Object*> doomed;
    for (ObjectHeader* header : std::vector(TheHeap().objects)) {
        if (!header->engineOwned) {
            doomed.push_back(Retire(*header));
        }
    }
    for (Object* object : doomed) {
        delete object;
    }
    CollectUnheld();
}

size_t Object::LiveCount() {
    return TheHeap().headerCount;
}

std::vector<const Object*> ExistingObjects() {
    std::vector<const Object*> existing;
    existing.reserve(TheHeap().objects.size());
    for (const ObjectHeader* header : TheHeap().objects) {
        existing.push_back(header->object);
    }
    return existing;
}

}  // namespace kelvos

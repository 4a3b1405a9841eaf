#pragma once
// What the autoplayer notes of things (gone for, talked to, tried so many times), keyed by each
// thing's life token, which the note keeps alive: a destroyed thing's address is soon handed to
// a newcomer, which must not inherit its note. Keyed by address, the same seed played a
// different game whenever the heap was laid out differently.

#include <map>
#include <utility>

#include "engine/Life.h"

namespace lapak::autoplay {

template <class V>
class Noted {
public:
    V& operator[](const eng::Living* thing) {
        auto& e = map_[thing->life().get()];
        if (!e.first) e.first = thing->life();
        return e.second;
    }
    V* find(const eng::Living* thing) {
        auto it = map_.find(thing->life().get());
        return it == map_.end() ? nullptr : &it->second.second;
    }
    bool has(const eng::Living* thing) const { return map_.count(thing->life().get()) != 0; }
    std::size_t size() const { return map_.size(); }
    void clear() { map_.clear(); }

private:
    std::map<const eng::LifeToken*, std::pair<eng::LifeHandle, V>> map_;
};

}  // namespace lapak::autoplay

#pragma once
// A node that says when it is destroyed: for tests of who holds a node alive.
#include "engine/Node.h"

namespace engine_test {

class Watched : public ve::Node {
public:
    static Watched* create(bool* gone) {
        auto* n = ve::createAuto<Watched>();
        n->gone_ = gone;
        return n;
    }
    ~Watched() override { *gone_ = true; }
    int fires = 0;  // for a timer that counts its calls on the node

private:
    bool* gone_ = nullptr;
};

}  // namespace engine_test

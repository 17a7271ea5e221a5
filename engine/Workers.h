#pragma once
// A few threads that share out independent pieces of one job, such as the bands of a
// picture. A job's result never depends on which thread took which piece.
#include <functional>

namespace ve {
namespace workers {

// Threads a job may use at the most, the calling one included.
int slots();
// Runs task(piece, slot) for every piece in [0, pieces) and returns when all have run.
// The calling thread takes pieces too; slot (in [0, slots())) tells each thread's pieces
// apart, so that a task can keep scratch room per slot. A job started while another runs
// (or in a forked child) runs on the calling thread alone.
void run(int pieces, const std::function<void(int piece, int slot)>& task);

}  // namespace workers
}  // namespace ve

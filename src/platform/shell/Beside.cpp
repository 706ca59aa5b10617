#include "platform/shell/Beside.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <system_error>
#include <vector>

namespace shell {

namespace {

struct Job {
  Job(void (*r)(void*, size_t), void* c, size_t n) : run(r), context(c), pieces(n), left(n) {}
  void (*run)(void*, size_t);
  void* context;
  size_t pieces;
  size_t next = 0;  // the next piece to take, under the crew's lock
  std::mutex lock;  // guards left and error
  std::condition_variable finished;
  size_t left;  // pieces not yet done
  std::exception_ptr error;

  void Done(std::exception_ptr thrown) {
    std::lock_guard<std::mutex> hold(lock);
    if (thrown && !error) error = thrown;
    // Told under the lock: the caller may end the job as soon as it sees none left.
    if (--left == 0) finished.notify_all();
  }
};

void Run(Job& job, size_t piece) {
  std::exception_ptr thrown;
  try {
    job.run(job.context, piece);
  } catch (...) {
    thrown = std::current_exception();
  }
  job.Done(thrown);
}

// Threads kept for pieces of work, started when first asked, one fewer than
// the most pieces a job is shared in (the caller runs pieces too).
class Crew {
 public:
  static Crew& Get() {
    static Crew crew;
    return crew;
  }
  ~Crew() {
    {
      std::lock_guard<std::mutex> hold(lock_);
      stop_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
  }

  void Post(Job& job) {
    {
      std::lock_guard<std::mutex> hold(lock_);
      Start();
      jobs_.push_back(&job);
    }
    wake_.notify_all();
  }
  // The next piece of the job, or false when all are taken; a job all taken
  // leaves the queue, so that no thread reaches it after its caller is back.
  bool Take(Job& job, size_t& piece) {
    std::lock_guard<std::mutex> hold(lock_);
    return TakeLocked(job, piece);
  }

 private:
  bool TakeLocked(Job& job, size_t& piece) {
    if (job.next < job.pieces) {
      piece = job.next++;
      if (job.next == job.pieces) Leave(job);
      return true;
    }
    Leave(job);
    return false;
  }
  void Leave(Job& job) {
    for (auto at = jobs_.begin(); at != jobs_.end(); ++at)
      if (*at == &job) {
        jobs_.erase(at);
        return;
      }
  }
  void Start() {
    if (started_) return;
    started_ = true;
    const size_t want = Threads() - 1;
    try {
      for (size_t i = 0; i < want; ++i) threads_.emplace_back([this] { Serve(); });
    } catch (const std::system_error&) {
      // Fewer threads, or none: the callers run what is left.
    }
  }
  void Serve() {
    std::unique_lock<std::mutex> hold(lock_);
    for (;;) {
      wake_.wait(hold, [&] { return stop_ || !jobs_.empty(); });
      if (stop_) return;
      Job& job = *jobs_.front();
      size_t piece;
      if (!TakeLocked(job, piece)) continue;
      hold.unlock();
      Run(job, piece);
      hold.lock();
    }
  }

  std::mutex lock_;
  std::condition_variable wake_;
  std::deque<Job*> jobs_;
  std::vector<std::thread> threads_;
  bool started_ = false;
  bool stop_ = false;
};

}  // namespace

void RunPieces(size_t pieces, void (*run)(void* context, size_t piece), void* context) {
  Job job(run, context, pieces);
  Crew& crew = Crew::Get();
  crew.Post(job);
  for (size_t piece; crew.Take(job, piece);) Run(job, piece);
  std::unique_lock<std::mutex> hold(job.lock);
  job.finished.wait(hold, [&] { return job.left == 0; });
  if (job.error) std::rethrow_exception(job.error);
}

}  // namespace shell

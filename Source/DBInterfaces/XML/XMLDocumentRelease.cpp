#include "DBInterfaces/XML/XMLDocumentRelease.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace
{
void freeDocument(std::unique_ptr<QDomDocument> pDocument)
{
    // The allocator keeps small freed blocks in "fast bins" without merging
    // them: a document of millions of nodes freed at once leaves millions of
    // them there, and the next larger allocation anywhere in the program
    // walks and merges them all, scattered over the whole heap and long out
    // of the cache. Freed with the fast bins off, each node merges with its
    // neighbours as it goes, while they are at hand.
#ifdef __GLIBC__
    mallopt(M_MXFAST, 0);
#endif
    pDocument.reset();
#ifdef __GLIBC__
    // The allocator's default again (64 * sizeof(size_t) / 4 bytes).
    mallopt(M_MXFAST, int(64 * sizeof(size_t) / 4));
#endif
}

// One thread, started with the first document handed over, that frees the
// documents in the order they came; joined at the end of the program.
class Releaser
{
public:
    static Releaser& instance()
    {
        static Releaser aReleaser;
        return aReleaser;
    }

    void add(std::unique_ptr<QDomDocument> pDocument)
    {
        std::lock_guard<std::mutex> aLock(aMutex);
        aQueue.push_back(std::move(pDocument));
        if (!aThread.joinable())
            aThread = std::thread([this]() { run(); });
        aWork.notify_one();
    }

    void wait()
    {
        std::unique_lock<std::mutex> aLock(aMutex);
        aIdle.wait(aLock, [this]() { return aQueue.empty() && !bBusy; });
    }

    ~Releaser()
    {
        {
            std::lock_guard<std::mutex> aLock(aMutex);
            bStop = true;
            aWork.notify_one();
        }
        if (aThread.joinable())
            aThread.join();
    }

private:
    Releaser() = default;

    void run()
    {
        std::unique_lock<std::mutex> aLock(aMutex);
        for (;;)
        {
            aWork.wait(aLock, [this]() { return bStop || !aQueue.empty(); });
            if (aQueue.empty())
                return; // stopped, nothing left
            std::unique_ptr<QDomDocument> pDocument = std::move(aQueue.front());
            aQueue.pop_front();
            bBusy = true;
            aLock.unlock();
            freeDocument(std::move(pDocument));
            aLock.lock();
            bBusy = false;
            if (aQueue.empty())
                aIdle.notify_all();
        }
    }

    std::mutex aMutex;
    std::condition_variable aWork;
    std::condition_variable aIdle;
    std::deque<std::unique_ptr<QDomDocument>> aQueue;
    std::thread aThread;
    bool bBusy = false;
    bool bStop = false;
};
} // namespace

void XMLDocumentRelease::releaseNow(QDomDocument* pDocument)
{
    if (!pDocument)
        return;
    std::unique_ptr<QDomDocument> pOwn(new QDomDocument(*pDocument));
    *pDocument = QDomDocument();
    freeDocument(std::move(pOwn));
}

void XMLDocumentRelease::releaseLater(QDomDocument* pDocument)
{
    if (!pDocument || pDocument->isNull())
        return;
    std::unique_ptr<QDomDocument> pOwn(new QDomDocument(*pDocument));
    // The handed-over handle is the last one: the thread frees the nodes.
    *pDocument = QDomDocument();
    Releaser::instance().add(std::move(pOwn));
}

void XMLDocumentRelease::waitUntilReleased()
{
    Releaser::instance().wait();
}

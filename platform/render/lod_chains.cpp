/*
 * Builds the chain of simpler meshes for each mesh on its first request, in the caller or on one
 * worker thread. In the background case Find queues the mesh and returns null, Work builds the
 * chain and leaves it in done_, and a later Find moves it into the mesh's entry. The mutex covers
 * the hand-over but not the entries.
 */
#include "platform/render/lod_chains.h"

#include <vector>

namespace drav::render {

LodChains::~LodChains() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

const MeshLodChain* LodChains::Find(const std::shared_ptr<const MeshData>& mesh, int frame) {
    auto [it, fresh] = entries_.try_emplace(mesh.get());
    Entry& e = it->second;
    e.lastUsed = frame;
    if (fresh) {
        // The entry shares ownership, so the address that serves as key cannot pass to another
        // mesh while the entry lives.
        e.mesh = mesh;
        if (!background_) {
            e.chain = std::make_unique<MeshLodChain>(BuildMeshLodChain(mesh));
            return e.chain.get();
        }
        {
            std::lock_guard lock(mutex_);
            queue_.push_back(mesh);
            if (!worker_.joinable()) worker_ = std::thread([this] { Work(); });
        }
        wake_.notify_one();
        return nullptr;
    }
    if (!e.chain) {
        std::lock_guard lock(mutex_);
        auto done = done_.find(mesh.get());
        if (done != done_.end()) {
            e.chain = std::move(done->second);
            done_.erase(done);
        }
    }
    return e.chain.get();
}

void LodChains::Forget(int before) {
    // A chain still being made stays: the worker answers for it by the mesh's address.
    std::erase_if(entries_,
                  [before](const auto& e) { return e.second.chain && e.second.lastUsed < before; });
}

void LodChains::Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) return;
        std::shared_ptr<const MeshData> mesh = std::move(queue_.front());
        queue_.pop_front();
        // The build runs without the lock, so Find can queue and collect meanwhile.
        lock.unlock();
        auto chain = std::make_unique<MeshLodChain>(BuildMeshLodChain(mesh));
        lock.lock();
        done_[mesh.get()] = std::move(chain);
    }
}

}  // namespace drav::render

#pragma once

namespace drav::net {

/// Combines lambdas into one visitor for std::visit, one lambda per alternative.
template <class... F>
struct Overload : F... {
    using F::operator()...;
};
template <class... F>
Overload(F...) -> Overload<F...>;

}  // namespace drav::net

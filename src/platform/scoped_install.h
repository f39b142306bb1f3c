#pragma once
// Installs an implementation of one of the platform services for the
// lifetime of the object, and puts the default back afterwards: tests and
// the batch mode use it around the recorders they install.

namespace curvessa {

template <class Service, void (*install)(Service*)>
class ScopedInstall {
public:
    explicit ScopedInstall(Service& implementation) { install(&implementation); }
    ~ScopedInstall() { install(nullptr); }
    ScopedInstall(const ScopedInstall&) = delete;
    ScopedInstall& operator=(const ScopedInstall&) = delete;
};

}  // namespace curvessa

/*
 * Gives every pool readable class names and the errors that a strict pool throws when an object is
 * wrongly returned.
 */
#include "Game/base/PoolObject.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

std::string PoolObjectBase::className(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates the name with malloc, so the pointer must release it with free, not
    // delete.
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    // If demangling fails, the raw type name is returned, so an error message still names the
    // class.
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

PoolObjectBase::Error PoolObjectBase::makeError(int code, const std::type_info* object,
                                                const std::type_info* poolClass) {
    switch (code) {
        case ERROR_RECYCLE_UNUSED:
            return Error(code,
                         "You cannot return an object to a pool with no checked-out items. The "
                         "specified object did not appear to come from this pool.");
        case ERROR_NULL_CHECK_IN:
            return Error(code, "You cannot return a null object reference to the pool.");
        case ERROR_CHECK_IN_TYPE:
            // Only this code uses the two types; a null one is printed as "null" rather than
            // dereferenced.
            return Error(code, "You cannot return an object of the wrong type [object " +
                                   (object ? className(*object) : std::string("null")) +
                                   "] a pool of type [class " +
                                   (poolClass ? className(*poolClass) : std::string("null")) +
                                   "].");
        case ERROR_MULTI_CHECK_IN:
            return Error(code,
                         "You cannot return an object to the pool when it's already "
                         "checked-in.");
        // An unlisted code still yields an Error that carries its number.
        default:
            return Error(code, "Unknown pool error " + std::to_string(code) + ".");
    }
}

#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QString>

#include <sys/types.h>

namespace tarnex {

// What became of a file's extended attributes when they went to its new
// file: among them its access control list (the system.posix_acl_access
// attribute), the user's own (user.*) and the system's (security.*).
struct AttributesCopy {
    bool unlisted = false; // the old file's attributes could not be listed
    QByteArrayList lost;   // the names that could not be given to the new file
    int error = 0;         // why they could not be listed, or the first given
    bool aclLost = false;  // the access control list is among them
    QByteArray acl;        // its value, when it could be read
};

// Gives the file at `newFile` every extended attribute of the file at
// `oldPath` (which it does not follow when it is a link). Where the system
// has none, there is nothing to give.
AttributesCopy copyExtendedAttributes(const QByteArray &oldPath, int newFile);

// The mode that a file whose access control list is lost keeps: the owning
// group's bits are what the list gave it (its entry as far as the mask lets
// it), never the mask itself, which allowed the most that any named user or
// group had. `mode` is the mode with the list, `acl` the list's attribute.
mode_t modeWithoutAcl(mode_t mode, const QByteArray &acl);

// What the admin should know of the attributes that were lost; empty when
// none was.
QString lostAttributesWarning(const AttributesCopy &copy);

} // namespace tarnex

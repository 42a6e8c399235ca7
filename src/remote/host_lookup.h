#pragma once

#include <QHostAddress>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace tarnex::remote {

// Finds the address of a host name (an address stands for itself), an IPv4
// address first where the name has both, and calls `found` in the event loop
// with it, or with nothing and the reason. Gives an id for
// abortHostLookup(), or -1 when no look-up was needed.
using HostFound = std::function<void(const std::optional<QHostAddress> &address, const QString &problem)>;
int lookUpHost(const QString &host, QObject *context, HostFound found);
void abortHostLookup(int id);

} // namespace tarnex::remote

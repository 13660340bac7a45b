/*
 * Maps the system's reachability report to a NetworkState and turns it into the 16-bit truth value
 * that start-up reads. CheckInternet asks DefaultReachability, which returns the source installed
 * through SetReachability or, when none is, a function-local SystemReachability. The installed
 * pointer is shared, unowned state. SetReachability returns the previous pointer, so installs can
 * be undone in reverse order.
 */
#include "app/web/check_internet.h"

#include <QNetworkInformation>

namespace app {

bool IsConnected(NetworkState state) {
    return state != NetworkState::Disconnected;
}

Reachability::~Reachability() = default;

NetworkState SystemReachability::Current() {
    QNetworkInformation* information = QNetworkInformation::instance();
    // A backend is loaded only when none is active yet; if the load fails, information stays null
    // and the state is Unknown.
    if (!information &&
        QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability))
        information = QNetworkInformation::instance();
    if (!information)
        return NetworkState::Unknown;
    switch (information->reachability()) {
        case QNetworkInformation::Reachability::Disconnected:
            return NetworkState::Disconnected;
        case QNetworkInformation::Reachability::Local:
            return NetworkState::Local;
        case QNetworkInformation::Reachability::Site:
            return NetworkState::Site;
        case QNetworkInformation::Reachability::Online:
            return NetworkState::Online;
        case QNetworkInformation::Reachability::Unknown:
            break;
    }
    return NetworkState::Unknown;
}

namespace {
Reachability* installed = nullptr;
}  // namespace

Reachability& DefaultReachability() {
    static SystemReachability system;
    return installed ? *installed : system;
}

Reachability* SetReachability(Reachability* source) {
    Reachability* previous = installed;
    installed = source;
    return previous;
}

std::int16_t CheckInternet() {
    // Example: Local or Unknown passes IsConnected and gives -1; only Disconnected gives 0.
    return IsConnected(DefaultReachability().Current()) ? -1 : 0;
}

}  // namespace app

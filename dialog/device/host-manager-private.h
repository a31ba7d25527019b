// What only the device sources share.
#pragma once

#include <chrono>
#include <cstdint>

// The ports the queries reach: the standard ones unless a test set others.
struct DevicePorts {
    static uint16_t Snmp();
    static uint16_t Http();
};

// The printer's private objects.
#define PD_PRIVATE_MIB "1.3.6.1.4.1.47211.1.1.1"
// The installed-devices word; also the probe of every table query.
constexpr const char* kInstalledDevicesOid = PD_PRIVATE_MIB ".5.6.1.0";

// The earlier of own and the deadline of the exchanges (HostManager::
// ExchangeDeadline), when one is set.
std::chrono::steady_clock::time_point WithinExchangeDeadline(std::chrono::steady_clock::time_point own);

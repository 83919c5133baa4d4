/*
 * Plays the part of an attribution service by storing what it is told and raising scripted events.
 * Start only marks a report as pending; CompleteStart, called by hand or deferred, turns that into
 * exactly one conversion event, either data or failure. The Fire methods raise their event at once
 * and leave the pending state alone.
 */
#include "engine/sdk/LocalAttribution.h"

#include "engine/core/Log.h"

namespace engine::sdk
{

const char* DeepLinkResult::StatusName(Status status)
{
    switch (status)
    {
    case Status::Found:
        return "Found";
    case Status::NotFound:
        return "NotFound";
    case Status::Error:
        return "Error";
    }
    return "?";
}

LocalAttribution& LocalAttribution::Instance()
{
    static LocalAttribution instance;
    return instance;
}

LocalAttribution::LocalAttribution() : StandIn("Attribution")
{
    // The attribution id and the conversion JSON have no initialiser in the class, so this call is
    // what gives a new object its default values.
    RestoreDefaults();
}

void LocalAttribution::RestoreDefaults()
{
    RestoreStandIn();
    _developerKey.clear();
    _appId.clear();
    _customerUserId.clear();
    _attributionId = "local-attribution-0001";
    _conversionJson = DefaultConversionData;
    _conversionError.reset();
    _events.clear();
    _debug = false;
    _started = false;
    _startPending = false;
    _initialized = false;
    // Subscribers are dropped too, so whoever listened before a restore has to subscribe again.
    conversionDataReceived.Clear();
    conversionDataFailed.Clear();
    appOpenAttribution.Clear();
    appOpenAttributionFailed.Clear();
    deepLinked.Clear();
}

void LocalAttribution::SetDebug(bool on)
{
    Record("SetDebug", {on ? "true" : "false"});
    _debug = on;
}

void LocalAttribution::Initialize(std::string developerKey, std::string appId)
{
    Record("Initialize", {developerKey, appId});
    _developerKey = std::move(developerKey);
    _appId = std::move(appId);
    _initialized = true;
}

void LocalAttribution::Start()
{
    Record("Start");
    // Only a warning: _initialized is read again in CompleteStart, so an Initialize that arrives
    // between Start and completion still leads to a normal report.
    if (!_initialized)
        Log::Warning("[Attribution] Start before Initialize: conversion data will report a failure");
    _started = true;
    _startPending = true;
    // If CompleteStart is called by hand first, the deferred call finds nothing pending and does
    // nothing. Two starts before completion likewise yield one report.
    if (AutoComplete())
        Defer([this] { CompleteStart(); });
}

bool LocalAttribution::CompleteStart()
{
    if (!_startPending)
        return false;
    // Cleared before the event is raised, so that a handler calling Start again leaves a new
    // pending start that is not wiped on return.
    _startPending = false;
    // A stand-in has no server to check the key with: any key given to Initialize (an empty one too,
    // as in a build without SDK keys) serves.
    if (!_initialized)
        FireConversionDataFailed("SDK not initialised");
    else if (_conversionError)
        FireConversionDataFailed(*_conversionError);
    else
        FireConversionData(_conversionJson);
    return true;
}

void LocalAttribution::SendEvent(std::string eventName, StringPairs values)
{
    Record("SendEvent", {eventName, PairsText(values)});
    _events.push_back(SentEvent{std::move(eventName), std::move(values)});
}

std::string LocalAttribution::GetAttributionId() const
{
    return _attributionId;
}

void LocalAttribution::SetCustomerUserId(std::string userId)
{
    Record("SetCustomerUserId", {userId});
    _customerUserId = std::move(userId);
}

void LocalAttribution::FireConversionData(const std::string& json)
{
    conversionDataReceived.Raise(json);
}

void LocalAttribution::FireConversionDataFailed(const std::string& error)
{
    conversionDataFailed.Raise(error);
}

void LocalAttribution::FireAppOpenAttribution(const std::string& json)
{
    appOpenAttribution.Raise(json);
}

void LocalAttribution::FireAppOpenAttributionFailed(const std::string& error)
{
    appOpenAttributionFailed.Raise(error);
}

void LocalAttribution::FireDeepLink(const DeepLinkResult& result)
{
    deepLinked.Raise(result);
}

} // namespace engine::sdk

/*
 * Declares the entry points that the table in ReplyParser.cpp ties to the protocol families. A
 * plain function takes one reply and the context, stores what it reads there and returns whether
 * the command was answered. The table wraps it in a parser object, while the factories below
 * supply objects of their own.
 */
#pragma once

#include "instrument/protocols/ReplyParser.h"

// The parsers behind makeReplyParser(), each in the source file of its family. A family that has to
// remember something between replies makes an object; the others are one function.

bool ParseGeoComReply(const QByteArray& reply, ReplyContext& context);
// These functions are template arguments of stateless(), so their signature must stay exactly this
// one.
bool ParseGsi8Reply(const QByteArray& reply, ReplyContext& context);
bool ParseTextCommandReply(const QByteArray& reply, ReplyContext& context);
bool ParseEtxClassicReply(const QByteArray& reply, ReplyContext& context);
bool ParseEltaReply(const QByteArray& reply, ReplyContext& context);
bool ParseDistanceAnglesReply(const QByteArray& reply, ReplyContext& context);
bool ParseDistanceAnglesReplyMetres(const QByteArray& reply, ReplyContext& context);
bool ParseDistoReply(const QByteArray& reply, ReplyContext& context);
bool ParseImpulseReply(const QByteArray& reply, ReplyContext& context);
bool ParseTruPulseReply(const QByteArray& reply, ReplyContext& context);
bool ParseTruAngleReply(const QByteArray& reply, ReplyContext& context);
bool ParseSlashBReply(const QByteArray& reply, ReplyContext& context);
bool ParseLabelReply(const QByteArray& reply, ReplyContext& context);
bool ParseLabelSimpleReply(const QByteArray& reply, ReplyContext& context);

// Ownership passes to the caller, and what the parser remembers goes when the object does.
std::unique_ptr<ReplyParser> makeGsiOnlineParser();
std::unique_ptr<ReplyParser> makeEtxRoboticParser();
std::unique_ptr<ReplyParser> makeCtFrameParser();
std::unique_ptr<ReplyParser> makeSlashDParser();
std::unique_ptr<ReplyParser> makeStParser();
std::unique_ptr<ReplyParser> makeNumericCodeParser();
std::unique_ptr<ReplyParser> makeFixedFieldParser();
std::unique_ptr<ReplyParser> makeLabelRoboticParser();

// The Lua scripts of the Redis rooms: each change of a room is one script,
// so two processes never see it half made. KEYS[1] is always the room's
// hash; ARGV[1] the room's key prefix "rdv:CODE" for the keys it reaches.
#pragma once
#include <string>

namespace rdv::lua {

// ARGV: prefix, code, token, name, seconds, now (ms), max rooms
constexpr const char* kCreate = R"(
redis.call('ZREMRANGEBYSCORE', 'rdv:rooms', '-inf', ARGV[6])
if redis.call('ZCARD', 'rdv:rooms') >= tonumber(ARGV[7]) then return 'busy' end
if redis.call('EXISTS', KEYS[1]) == 1 then return 'taken' end
redis.call('HSET', KEYS[1], 't0', ARGV[3], 'n0', ARGV[4])
redis.call('EXPIRE', KEYS[1], ARGV[5])
redis.call('ZADD', 'rdv:rooms', tonumber(ARGV[6]) + 1000 * tonumber(ARGV[5]), ARGV[2])
return 'ok')";

// Puts a message into member M's inbox when it fits; the helper of the others.
constexpr const char* kPut = R"(
local function put(prefix, m, msg, count, bytes)
  local box, size = prefix .. ':inbox:' .. m, prefix .. ':bytes:' .. m
  local had = tonumber(redis.call('GET', size) or '0')
  if redis.call('LLEN', box) >= count or had + #msg > bytes then return 0 end
  redis.call('RPUSH', box, msg)
  redis.call('INCRBY', size, #msg)
  local ttl = redis.call('TTL', KEYS[1])
  redis.call('EXPIRE', box, ttl)
  redis.call('EXPIRE', size, ttl)
  return 1
end
)";

// ARGV: prefix, token, name, first, last, joined notice start, max count, max bytes
inline const std::string kJoin = std::string(kPut) + R"(
if redis.call('EXISTS', KEYS[1]) == 0 then return -1 end
for m = tonumber(ARGV[4]), tonumber(ARGV[5]) do
  if redis.call('HEXISTS', KEYS[1], 't' .. m) == 0 then
    redis.call('HSET', KEYS[1], 't' .. m, ARGV[2], 'n' .. m, ARGV[3])
    redis.call('DEL', ARGV[1] .. ':inbox:' .. m, ARGV[1] .. ':bytes:' .. m)
    put(ARGV[1], 0, '{"from":' .. m .. ARGV[6], tonumber(ARGV[7]), tonumber(ARGV[8]))
    return m
  end
end
return -2)";

// ARGV: prefix, member, message, max count, max bytes, sender
inline const std::string kSend = std::string(kPut) + R"(
if redis.call('HEXISTS', KEYS[1], 't' .. ARGV[6]) == 0 then return -1 end
if redis.call('HEXISTS', KEYS[1], 't' .. ARGV[2]) == 0 then return -2 end
return put(ARGV[1], ARGV[2], ARGV[3], tonumber(ARGV[4]), tonumber(ARGV[5])))";

// ARGV: prefix, member, its token (already checked once; a new member in
// the seat has another)
constexpr const char* kTake = R"(
if redis.call('EXISTS', KEYS[1]) == 0 then return -1 end
if redis.call('HGET', KEYS[1], 't' .. ARGV[2]) ~= ARGV[3] then return -2 end
local box = ARGV[1] .. ':inbox:' .. ARGV[2]
local all = redis.call('LRANGE', box, 0, -1)
if #all > 0 then redis.call('DEL', box, ARGV[1] .. ':bytes:' .. ARGV[2]) end
return all)";

// ARGV: prefix, code, seconds, now (ms), members
constexpr const char* kRenew = R"(
if redis.call('EXPIRE', KEYS[1], ARGV[3]) == 0 then return 0 end
for m = 0, tonumber(ARGV[5]) - 1 do
  redis.call('EXPIRE', ARGV[1] .. ':inbox:' .. m, ARGV[3])
  redis.call('EXPIRE', ARGV[1] .. ':bytes:' .. m, ARGV[3])
end
redis.call('ZADD', 'rdv:rooms', tonumber(ARGV[4]) + 1000 * tonumber(ARGV[3]), ARGV[2])
return 1)";

// ARGV: prefix, code, member, members, left notice, max count, max bytes
inline const std::string kLeave = std::string(kPut) + R"(
if redis.call('EXISTS', KEYS[1]) == 0 then return 0 end
local m = tonumber(ARGV[3])
if m == 0 then
  redis.call('DEL', KEYS[1])
  for k = 0, tonumber(ARGV[4]) - 1 do
    redis.call('DEL', ARGV[1] .. ':inbox:' .. k, ARGV[1] .. ':bytes:' .. k)
  end
  redis.call('ZREM', 'rdv:rooms', ARGV[2])
else
  redis.call('HDEL', KEYS[1], 't' .. m, 'n' .. m)
  redis.call('DEL', ARGV[1] .. ':inbox:' .. m, ARGV[1] .. ':bytes:' .. m)
  put(ARGV[1], 0, ARGV[5], tonumber(ARGV[6]), tonumber(ARGV[7]))
end
return 1)";

// KEYS[1] the minute's counter
constexpr const char* kCount = R"(
local n = redis.call('INCR', KEYS[1])
if n == 1 then redis.call('EXPIRE', KEYS[1], 120) end
return n)";

}  // namespace rdv::lua

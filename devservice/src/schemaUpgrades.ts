import { dropSessionsHoldingTokens } from './auth/store.js';
import type { SchemaUpgrade } from './db/database.js';
import { rebuildUnreadMentions } from './messages/unreadMentions.js';
import { addBanPlacerColumn, namePlacersFromAudit } from './moderation/store.js';

/** Every change to data kept under an earlier schema version, oldest first. */
export const SCHEMA_UPGRADES: readonly SchemaUpgrade[] = [
  // Before version 1 the session row held its access token; sessions are dropped (everyone signs in
  // again) rather than carried over, and nothing else changes.
  { version: 1, beforeSchema: dropSessionsHoldingTokens },
  // Before version 2 mention counts were found in the history on every request; the kept counts start
  // from what that search would have answered.
  { version: 2, afterSchema: rebuildUnreadMentions },
  // Before version 3 a ban did not keep who placed it; older bans get the placer the audit log names.
  { version: 3, beforeSchema: addBanPlacerColumn, afterSchema: namePlacersFromAudit },
];

export { newestMatching, searchChannelMessages } from './channelSearch';
export { MessageResultList } from './MessageResult';
export { isEmptyQuery, parseSearchQuery, type SearchQuery } from './parseSearchQuery';
export { containsLink, withinQueryDates } from './queryInstant';

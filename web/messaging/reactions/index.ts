export { closeReactionPicker, openReactionPicker } from './reactionActions';
export { type ReactionsByMessage, trackReactionChanges } from './reactionChanges';
export { ReactionPickerLayer } from './ReactionPickerLayer';
export { ReactionRow } from './ReactionRow';
export { forgetAllReactionUsers } from './reactionUsers';

export { Avatar, avatarInitial } from './Avatar';
export { ContextMenu, type ContextMenuEntry } from './ContextMenu';
export { DialogFrame } from './DialogFrame';
export { IconButton } from './IconButton';
export { ModalBackdrop } from './ModalBackdrop';
export { withNameplate } from './nameplate';
export { ServerTagChip } from './ServerTagChip';
export { TextPromptDialog } from './TextPromptDialog';
export { guarded, PartBoundary } from './PartBoundary';

export { Composer } from './Composer';
export { loadDraftForChannel } from './composerController';
export { firstCharacters } from './composerLimits';
export { initialComposerState, useComposerStore } from './composerStore';
export { EditMessageDialog } from './EditMessageDialog';
export { hasVisibleCharacters, stripInvisible } from './invisibleCharacters';
export { closeEdit, deleteOwnMessage, startEdit } from './messageEditing';
export { followMessageTargets, setForwardSource, setReplyTarget } from './messageTargets';

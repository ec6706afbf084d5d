export { folderActions, serverMenuActions } from './folderActions';
export { FOLDER_NAME_MAX_LENGTH, railEntries } from './folders';

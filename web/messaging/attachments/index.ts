export { AttachmentGrid } from './AttachmentGrid';
export { addFiles } from './attachmentIntake';
export {
  attachmentsByMessage,
  type DisplayAttachment,
  displayAttachmentsOf,
  isUploading,
  pendingAsDisplay,
  type PendingAttachment,
  toWireAttachment,
} from './attachmentRecords';
export { AttachmentTray } from './AttachmentTray';
export { ImageViewerLayer } from './ImageViewerLayer';
export { closeImageViewer } from './imageViewerStore';
export { LinkPreview } from './LinkPreview';
export {
  clearPendingAttachments,
  revokePreview,
  usePendingAttachmentsStore,
} from './pendingAttachmentsStore';

namespace kelvos {

void BILogAppender::AddLogMessage(const LogEntry&) {
    NotBuilt();
}

}  // namespace kelvos

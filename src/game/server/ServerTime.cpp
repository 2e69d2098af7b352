namespace kelvos::ServerTime {

uint32_t Time() {
    return Service::ServerAPI ? Service::ServerAPI->ServerTime() : 0;
}

}  // namespace kelvos::ServerTime
